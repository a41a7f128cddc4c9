// Gives a floating number back to its pool in the first frame its animation has played through.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimEffectEndDestroy : public engine::ComponentOf<AnimEffectEndDestroy> {
  public:
    engine::Ref<engine::Animator> animator;
    bool isAnimationFinished = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
