/*
 * Passes hits and equipment changes on to the role's sibling components. The numbers in
 * RoleProperty come first: without that component a hit or a weapon or armour change does nothing,
 * while a missing controller or skeleton only skips its own share. A hit's result then decides
 * whether actions are cancelled and whether the virtual death hooks run.
 */
#include "Role/RoleBase.h"

#include <memory>

#include "Grid/ArmorPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "Skeleton/SkeletonController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void RoleBase::Awake() {
    roleProperty = GetComponent<RoleProperty>();
    roleController = GetComponent<RoleController>();
    skeletonController = GetComponent<SkeletonController>();
    // The lambda calls a virtual method, so a derived role's override runs when the event fires.
    if (auto* animator = GetComponent<engine::Animator>())
        animator->AddEventHandler("CompleteDieAnimation", this, [this] { CompleteDieAnimation(); });
}

DamageResult RoleBase::TakeDamage(const AttackInfo& attackInfo) {
    if (!roleProperty) return {};
    DamageResult result = roleProperty->TakeDamage(attackInfo);
    bool isCost = result.hpDelta < 0 || result.armorDelta < 0;
    // Burning and bleeding still cost health, but they do not break off a heal or repair;
    // otherwise each tick of them would cancel it.
    bool isBurnOrBleed = attackInfo.attackEntityType == AttackEntityType::fire ||
                         attackInfo.attackEntityType == AttackEntityType::bleed;
    // Armour loss alone is enough to cancel: hpDelta 0 with armorDelta -3 stops a heal. A rescue
    // in progress is not cancelled by the hit itself.
    if (isCost && !isBurnOrBleed && roleController)
        roleController->Interrupted({RoleState::recover, RoleState::repair});
    // The two flags are tested separately, so a result carrying both runs OnDead and then
    // OnDeadEntirely.
    if (result.isKill) OnDead();
    if (result.isKillEntirely) OnDeadEntirely();
    return result;
}

void RoleBase::OnDead() {
    if (roleController) roleController->Dead();
}

void RoleBase::OnDeadEntirely() {
    if (roleController) roleController->DeadEntirely();
}

void RoleBase::UseWeapon(const WeaponPropertyData& weapon) {
    if (!roleProperty) return;
    roleProperty->UseWeaponNumbers(weapon);
    if (skeletonController) skeletonController->SetWeaponSkeleton(weapon);
    if (roleController) {
        roleController->SetWeaponTypeAnimation(weapon);
        roleController->UpdateSectorIndicator(weapon.attackRange, weapon.scatteringAngle);
    }
}

void RoleBase::UseArmor(const ArmorPropertyData& armor) {
    if (!roleProperty) return;
    roleProperty->UseArmorNumbers(armor);
    if (skeletonController) skeletonController->SetArmorSkeleton(armor);
}

void RoleBase::SetBulletLevel(int bulletLevel) {
    if (roleProperty) roleProperty->SetBulletLevel(bulletLevel);
}
