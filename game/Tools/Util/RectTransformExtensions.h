// Places an interface object at one of nine anchor points of its parent.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine {
class RectTransform;
}

enum class AnchorPresets {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class RectTransformExtensions {
  public:
    // Both anchors and the pivot at the point, no offset from it. Unknown values act as MiddleCenter.
    static void SetAnchorPreset(engine::RectTransform& element, AnchorPresets anchor);
    // The (x, y) fractions of the parent's rectangle; y 1 is the top.
    static engine::Vector2 AnchorPoint(AnchorPresets anchor);
};
