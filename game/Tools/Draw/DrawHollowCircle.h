// Interface graphic of a ring, solid or dashed, centred on its node's pivot.
#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Color.h"
#include "engine/ui/UiBehaviour.h"

class DrawHollowCircle : public engine::ComponentOf<DrawHollowCircle, engine::UiBehaviour> {
  public:
    struct RingMesh {
        std::vector<engine::Vector2> vertices;  // outer ring (n + 1), then inner ring (n + 1)
        std::vector<int> triangles;             // three indexes per triangle
    };

    engine::Color color = engine::Color::Black();
    float thickness = 2.0f;
    float radius = 50.0f;
    bool useDashedLine = false;
    float dashSegmentLength = 20.0f;
    float dashSkipLength = 20.0f;

    void SetRadius(float r) { radius = r; }
    RingMesh BuildMesh() const;
    void Populate(engine::UiDrawList& list, const engine::UiMatrix& toScreen) override;
};
