// Each raid-flow call goes to the part of the role that owns it; a role that is gone takes none.
#include "Raid/ScenePlayerRoleLink.h"

#include "Role/Control/PlayerControl.h"
#include "Role/MainPlayer.h"
#include "Role/RoleController.h"
#include "Role/Teammate.h"
#include "Skeleton/SkeletonController.h"
#include "View/HPBar.h"
#include "engine/core/GameObject.h"

// Passes raid-flow calls on to components of two game objects, the player's role and the
// teammate's. Both are held as Refs and looked up anew on each call, then the needed component is
// fetched, so no component pointer is kept between calls. Where the object or the component is
// missing, the call does nothing and the caller gets no sign of it.
ScenePlayerRoleLink::ScenePlayerRoleLink(engine::GameObject* mainPlayerRole, engine::GameObject* teammateRole)
    : player(mainPlayerRole), teammate(teammateRole) {}

// Either lookup can give null, the object or its component, so callers test the result before use.
// The template body lives in this source file, where the component headers are included; the
// header only forward-declares those classes.
template <class T>
T* ScenePlayerRoleLink::PlayerPart() const {
    engine::GameObject* object = player.Get();
    return object ? object->GetComponent<T>() : nullptr;
}

void ScenePlayerRoleLink::ResetStatus() {
    if (auto* controller = PlayerPart<RoleController>()) controller->ResetStatus();
}

void ScenePlayerRoleLink::TurnLeftOrRight(bool isLeft) {
    if (auto* controller = PlayerPart<RoleController>()) controller->TurnLeftOrRight(isLeft);
}

void ScenePlayerRoleLink::StartLoadBullet() {
    if (auto* controller = PlayerPart<RoleController>()) controller->StartLoadBullet();
}

void ScenePlayerRoleLink::StopAttack() {
    if (auto* controller = PlayerPart<RoleController>()) controller->StopAttack();
}

void ScenePlayerRoleLink::StartAutoAiming() {
    if (auto* controller = PlayerPart<RoleController>()) controller->StartAutoAiming();
}

void ScenePlayerRoleLink::SetFitnessAreaBasicMoveSpeedInfluence(float influence) {
    if (auto* controller = PlayerPart<RoleController>())
        controller->SetFitnessAreaBasicMoveSpeedInfluence(influence);
}

void ScenePlayerRoleLink::SetBulletLevel(int bulletLevel) {
    if (auto* role = PlayerPart<MainPlayer>()) role->SetBulletLevel(bulletLevel);
}

void ScenePlayerRoleLink::UseWeapon(const WeaponPropertyData& weaponPropertyData) {
    if (auto* role = PlayerPart<MainPlayer>()) role->UseWeapon(weaponPropertyData);
}

void ScenePlayerRoleLink::UseArmor(const ArmorPropertyData& armorPropertyData) {
    if (auto* role = PlayerPart<MainPlayer>()) role->UseArmor(armorPropertyData);
}

// The backpack's look goes to SkeletonController, while weapon and armour go to MainPlayer, so a
// role needs both components to take the whole outfit.
void ScenePlayerRoleLink::SetBackpackSkeleton(const BackpackPropertyData& backpackPropertyData) {
    if (auto* look = PlayerPart<SkeletonController>()) look->SetBackpackSkeleton(backpackPropertyData);
}

void ScenePlayerRoleLink::HideProp() {
    if (auto* look = PlayerPart<SkeletonController>()) look->HideProp();
}

void ScenePlayerRoleLink::StartPlayerRoleControl() {
    if (auto* control = PlayerPart<PlayerControl>()) control->StartPlayerRoleControl();
}

void ScenePlayerRoleLink::StopPlayerRoleControl() {
    if (auto* control = PlayerPart<PlayerControl>()) control->StopPlayerRoleControl();
}

// The one flag picks both the object and the bar type, so the two cannot disagree. Without a
// target no bar is taken.
void ScenePlayerRoleLink::BindHPBar(bool isTeammate) {
    engine::GameObject* target = isTeammate ? teammate.Get() : player.Get();
    if (target) HPBar::TakeFor(target, isTeammate ? HPBarType::teammate : HPBarType::player);
}

void ScenePlayerRoleLink::InitTeammate(const EnemyConfig* enemyConfig) {
    engine::GameObject* object = teammate.Get();
    if (auto* role = object ? object->GetComponent<Teammate>() : nullptr) role->Init(enemyConfig);
}
