// The largest grid any save or archive may hold: wider and taller than any capacity gives (5 x 2018
// for the warehouse at its last extension), small enough that building one is cheap.
#pragma once

struct ItemGridEntityLimits {
    static constexpr int maxWidth = 32;
    static constexpr int maxHeight = 4096;
};
