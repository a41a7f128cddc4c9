// Authoring aid: a box (centre and extents) that scene tools outline in red; the game draws nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class BoundsGizmoDrawer : public engine::ComponentOf<BoundsGizmoDrawer> {
  public:
    struct Bounds {
        engine::Vector3 center;
        engine::Vector3 extents;
    };
    Bounds bounds;

    // The outlined box: centre and full size (twice the extents).
    engine::Vector3 Size() const { return bounds.extents * 2.0f; }
};
