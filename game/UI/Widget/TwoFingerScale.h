// Pinch zoom of its node with two touches, kept within half and double size.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class TwoFingerScale : public engine::ComponentOf<TwoFingerScale> {
  public:
    engine::Vector2 firstTouchPosition;
    engine::Vector2 secondTouchPosition;
    float initialDistance = 0.0f;
    float currentDistance = 0.0f;

    void Update() override;
};
