// Hides its object once the watched animator has played the named state to its end.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HideAfterAnimation : public engine::ComponentOf<HideAfterAnimation> {
  public:
    engine::Ref<engine::Animator> animator;
    std::string animationName;

    void Start() override;
    void Update() override;
};
