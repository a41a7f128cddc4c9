/*
 * Sets up the AI teammate from an enemy record and carries it through going down, dying and the
 * return to idle. Init resets earlier state, then equips and fills the role's properties. When it
 * goes down, the player's condition decides between a rescue tip and raising playerSideFell. The
 * death animation's end starts a short routine that fires the idle trigger.
 */
#include "Role/Teammate.h"

#include "Grid/ArmorPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/Control/AIControl.h"
#include "Role/RoleController.h"
#include "Role/RoleEvents.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Services/PlayerPrompt.h"
#include "Skeleton/SkeletonController.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Teammate::Init(const EnemyConfig* config) {
    if (!roleProperty) return;
    RoleProperty& p = *roleProperty;
    // Runs before the record check, so a null config still leaves 100 HP. With a record, maxHp and
    // currentHp are overwritten below, while the collapse pair stays at 100.
    p.maxHp = p.currentHp = p.maxCollaspHp = p.currentCollaspHp = 100;
    if (!config) return;
    enemyConfig = *config;
    if (roleController) roleController->ResetStatus();
    if (auto* ai = GetComponent<AIControl>()) ai->ResetStatus();
    if (auto* buffs = GetComponent<BuffMoudle>()) buffs->RemoveAllBuff();
    UseWeapon(WeaponPropertyData(config->weaponId, config->accessoryIdList));
    SetBulletLevel(config->bulletLevel);
    UseArmor(ArmorPropertyData(config->helmetId, config->armorId, config->cuishId));
    if (skeletonController) skeletonController->HideProp();
    p.maxHp = p.currentHp = config->hp;
    p.maxArmor = p.currentArmor = config->armor;
    p.headShotHurtDiscount = config->headShotHurtDiscount;
    p.limbsHitHurtDiscount = config->limbsHitHurtDiscount;
    p.residueLoadBulletTime = p.maxWaitingTime = p.residueWaitingTime = 0.0f;
}

void Teammate::OnDead() {
    if (roleController) roleController->Dead();
    RoleWorld* game = FindPort<RoleWorld>(*this);
    if (!game) return;
    engine::GameObject* player = game->MainPlayerRole();
    auto* playerProperty = player ? player->GetComponent<RoleProperty>() : nullptr;
    // A maxHp of 0 counts as not standing, the same as having no player or no RoleProperty.
    bool isPlayerStanding = playerProperty && playerProperty->maxHp > 0 && playerProperty->currentHp > 0;
    if (isPlayerStanding || game->IsRelifing()) {
        if (PlayerPrompt* ui = FindPort<PlayerPrompt>(*this)) ui->ShowUpTip("请前往救援队友", 1.5f);
    } else {
        if (RoleEvents* events = RoleEvents::Of(gameObject()->scene())) events->playerSideFell.Raise();
    }
}

void Teammate::OnDeadEntirely() {
    if (roleController) roleController->DeadEntirely();
}

void Teammate::CompleteDieAnimation() {
    if (roleController) roleController->SetDeadAnimation();
    engine::Log::Info("CompleteDieAnimation");
    StartRoutine(WaitThenSetIdle(0.03f));
}

engine::Routine Teammate::WaitThenSetIdle(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The controller is checked again because the routine resumes later than the check in
    // CompleteDieAnimation.
    if (roleController)
        RoleAnimatorParameters::SetTrigger(roleController->animator,
                                           roleController->animationBinding.animatorParameters.idle);
}
