// Hit sparks and sabre slashes: shown where the hit landed, facing the way it came, for a short while
// of game time; hiding hands the object back to its pool.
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

    // Found on the object when it wakes.
    engine::Animator* animator = nullptr;
    std::string animationName = "刀光";
    float duration = 1.0f;

    void Awake() override;
    void OnDisable() override;

    void StartAnimation(engine::Vector3 targetPos, engine::Vector3 direction, bool istargetLeft,
                        float _duration, bool istargetUp);
    void StopAnimation();
    bool IsPlaying() const { return playRoutine.IsRunning(); }
    // The turn of StartAnimation for a direction, in degrees.
    static float TurnAngle(engine::Vector3 direction);

  private:
    engine::Routine PlayAnimationWithDuration();
    void StopAndResetAnimator();
    engine::RoutineHandle playRoutine;
};
