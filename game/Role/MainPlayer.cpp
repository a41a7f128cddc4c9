#include "Role/MainPlayer.h"

#include "Role/RoleController.h"
#include "Role/RoleEvents.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/core/GameObject.h"

namespace {

bool IsStanding(const engine::GameObject* role) {
    if (!role || !role->activeInHierarchy()) return false;
    auto* property = role->GetComponent<RoleProperty>();
    return property && property->maxHp > 0 && property->currentHp > 0;
}

}  // namespace

void MainPlayer::OnDead() {
    isRaidFailed = false;
    if (roleController) roleController->Dead();
}

void MainPlayer::OnDeadEntirely() {
    if (roleController) roleController->DeadEntirely();
    // However the player ends up dead, the raid is lost once.
    if (isRaidFailed) return;
    isRaidFailed = true;
    if (RoleEvents* events = RoleEvents::Of(gameObject()->scene())) events->playerSideFell.Raise();
}

void MainPlayer::CompleteDieAnimation() {
    RoleWorld* game = FindPort<RoleWorld>(*this);
    // Only the fall of a downed player in a raid decides anything; a late event after a rescue, a
    // death for good or during a revive does not.
    if (!roleProperty || !roleProperty->IsDead() || roleProperty->IsDeadEntirely()) return;
    if (!game || !game->IsInBattle() || game->IsRelifing()) return;
    if (IsStanding(game->TeammateRole())) {
        if (roleController) roleController->SetDeadAnimation();
        StartRoutine(WaitThenSetIdle(0.03f));
        return;
    }
    OnDeadEntirely();
}

engine::Routine MainPlayer::WaitThenSetIdle(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (roleController)
        RoleAnimatorParameters::SetTrigger(roleController->animator,
                                           roleController->animationBinding.animatorParameters.idle);
}
