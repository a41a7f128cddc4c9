// A cell position or a footprint size on an item grid: (column, row) or (width, height).
#pragma once

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    // (-1, -1) stands for "no position".
    static constexpr Vector2Int None() { return {-1, -1}; }
    // The footprint of an item lying turned by 90 degrees.
    constexpr Vector2Int Turned() const { return {y, x}; }

    friend constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) = default;
};
