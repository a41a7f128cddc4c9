// Sprites follow the hit's direction but flip instead of rotating past vertical, so the art stays
// upright; a copy whose clip is missing hides at once instead of lingering.
#include "SpecialEffect/SpecialEffectBase.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

void SpecialEffectBase::Awake() {
    animator = GetComponent<engine::Animator>();
}

void SpecialEffectBase::OnDisable() {
    playRoutine = {};
    RunDisableAction();
}

float SpecialEffectBase::TurnAngle(engine::Vector3 direction) {
    float a = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265358979f;
    if (direction.x < 0.0f) a += 180.0f;
    return a;
}

void SpecialEffectBase::StartAnimation(engine::Vector3 targetPos, engine::Vector3 direction,
                                       bool istargetLeft, float _duration, bool istargetUp) {
    transform()->SetPosition(targetPos);
    transform()->SetRotation(TurnAngle(direction));
    // z is never flipped, so it still holds the prefab's size after earlier uses of this copy.
    float m = transform()->localScale().z;
    transform()->SetLocalScale({istargetLeft ? -m : m, istargetUp ? -m : m, m});
    duration = _duration;
    if (animator) {
        StopRoutine(playRoutine);
        playRoutine = StartRoutine(PlayAnimationWithDuration());
    }
}

engine::Routine SpecialEffectBase::PlayAnimationWithDuration() {
    bool hasClip = false;
    if (animator->HasController())
        for (const auto& clip : animator->GetAnimationClips())
            if (clip && clip->name == animationName) {
                hasClip = true;
                break;
            }
    if (!hasClip) {
        gameObject()->SetActive(false);
        co_return;
    }
    animator->Play(animationName, -1, 0.0f);
    co_await engine::WaitSeconds(duration);
    StopAndResetAnimator();
    gameObject()->SetActive(false);
}

void SpecialEffectBase::StopAndResetAnimator() {
    if (!animator) return;
    animator->StopPlayback();
    animator->Rebind();
}

void SpecialEffectBase::StopAnimation() {
    if (playRoutine.IsRunning()) {
        StopRoutine(playRoutine);
        playRoutine = {};
        StopAndResetAnimator();
    }
    gameObject()->SetActive(false);
}
