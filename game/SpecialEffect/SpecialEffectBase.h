// A short animated sprite such as a bullet's spark or a sabre's slash. The pool hands out a copy, the
// caller starts it at the hit, and the copy hides itself when its time is up.
#pragma once

#include <string>

#include "Tools/Obj/PoolReturnHook.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class SpecialEffectBase : public engine::ComponentOf<SpecialEffectBase>, public PoolReturnHook {
  public:
    SpecialEffectBase() = default;
    SpecialEffectBase(const SpecialEffectBase& other)
        : ComponentOf<SpecialEffectBase>(other),
          animationName(other.animationName),
          duration(other.duration) {}

    // Looked up in Awake.
    engine::Animator* animator = nullptr;
    std::string animationName = "刀光";
    float duration = 1.0f;

    void Awake() override;
    void OnDisable() override;

    void StartAnimation(engine::Vector3 targetPos, engine::Vector3 direction, bool istargetLeft,
                        float _duration, bool istargetUp);
    void StopAnimation();
    bool IsPlaying() const { return playRoutine.IsRunning(); }
    // Degrees the sprite is rotated by for a hit along direction.
    static float TurnAngle(engine::Vector3 direction);

  private:
    engine::Routine PlayAnimationWithDuration();
    void StopAndResetAnimator();
    engine::RoutineHandle playRoutine;
};
