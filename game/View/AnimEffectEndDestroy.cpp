// Return at animation end.
#include "View/AnimEffectEndDestroy.h"

#include "Services/ObjectPoolManager.h"
#include "engine/core/GameObject.h"

void AnimEffectEndDestroy::Awake() {
    animator = gameObject()->GetComponent<engine::Animator>();
    isAnimationFinished = false;
}

void AnimEffectEndDestroy::OnEnable() {
    // A reused object keeps its fields, so the flag is cleared each time it is shown.
    isAnimationFinished = false;
}

void AnimEffectEndDestroy::Update() {
    engine::Animator* a = animator.Get();
    if (isAnimationFinished || !a) return;
    // A normalized time of 1 means played through once; a running transition postpones the end.
    if (a->GetCurrentNormalizedTime(0) >= 1.0f && !a->IsInTransition(0)) {
        // Set first, so one showing is returned once.
        isAnimationFinished = true;
        if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->ReturnJumpText(gameObject());
    }
}
