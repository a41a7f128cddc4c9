// Hides its object once the watched animator has played the named state to its end.
#include "Tools/Obj/HideAfterAnimation.h"

#include "engine/core/GameObject.h"

void HideAfterAnimation::Start() {
    if (!animator) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void HideAfterAnimation::Update() {
    engine::Animator* watched = animator.Get();
    if (!watched) return;
    if (watched->GetCurrentStateName(0) == animationName && watched->GetCurrentNormalizedTime(0) >= 1.0f)
        gameObject()->SetActive(false);
}
