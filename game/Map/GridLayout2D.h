// Arranges the active children of an object on a local grid (the collection cabinet's shelves).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class GridLayout2D : public engine::ComponentOf<GridLayout2D> {
  public:
    int columnCount = 4;
    engine::Vector2 cellSize{1.0f, 1.0f};
    engine::Vector2 spacing{0.2f, 0.2f};
    struct Padding {
        float x = 0.0f;  // left
        float y = 0.0f;  // right
        float z = 0.0f;  // top
        float w = 0.0f;  // bottom
    };
    Padding padding;
    bool centerAlign = true;

    void Start() override { ArrangeChildren(); }
    void ArrangeChildren();
};
