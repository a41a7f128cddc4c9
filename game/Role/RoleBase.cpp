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

namespace {

// Without a gun the role swings the sabre, whatever the bundle says.
WeaponStats SabreStats() {
    WeaponStats sabre;
    sabre.bodyAttack = 20;
    sabre.attackRate = 60.0f;
    sabre.attackRange = 10.0f;
    sabre.scatteringAngle = 90.0f;
    sabre.attackingMoveSpeedInfluence = -0.3f;
    sabre.basicLoadBulletTime = 99.0f;
    sabre.loadBulletSpeed = 1.0f;
    return sabre;
}

}  // namespace

void RoleBase::Awake() {
    roleProperty = GetComponent<RoleProperty>();
    roleController = GetComponent<RoleController>();
    skeletonController = GetComponent<SkeletonController>();
    if (auto* animator = GetComponent<engine::Animator>())
        animator->AddEventHandler("CompleteDieAnimation", this, [this] { CompleteDieAnimation(); });
}

DamageResult RoleBase::TakeDamage(const AttackInfo& attackInfo) {
    if (!roleProperty) return {};
    DamageResult result = roleProperty->TakeDamage(attackInfo);
    bool isCost = result.hpDelta < 0 || result.armorDelta < 0;
    bool isBurnOrBleed = attackInfo.attackEntityType == AttackEntityType::fire ||
                         attackInfo.attackEntityType == AttackEntityType::bleed;
    if (isCost && !isBurnOrBleed && roleController)
        roleController->Interrupted({RoleState::recover, RoleState::repair});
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
    RoleProperty& p = *roleProperty;
    p.weaponPropertyData = std::make_shared<WeaponPropertyData>(weapon);
    p.Stats() = weapon.Stats();
    p.weaponType = weapon.weaponType;
    p.attackType = weapon.attackType;
    p.clipCapacity = weapon.RealClipCapacity();
    p.bulletCount = p.clipCapacity;
    if (weapon.weaponType == WeaponType::军刀) {
        p.Stats() = SabreStats();
        p.bulletLevel = 0;
        p.attackType = AttackType::军刀;
        p.clipCapacity = 0;
    }
    if (skeletonController) skeletonController->SetWeaponSkeleton(weapon);
    if (roleController) {
        roleController->SetWeaponTypeAnimation(weapon);
        roleController->UpdateSectorIndicator(weapon.attackRange, weapon.scatteringAngle);
    }
}

void RoleBase::UseArmor(const ArmorPropertyData& armor) {
    if (!roleProperty) return;
    RoleProperty& p = *roleProperty;
    p.armorPropertyData = std::make_shared<ArmorPropertyData>(armor);
    p.armorLevel = armor.armorLevel;
    p.maxArmor = static_cast<int32_t>(armor.maxArmorValue);
    p.currentArmor = static_cast<int32_t>(armor.currentArmorValue);
    p.headShotHurtDiscount = armor.headShotHurtDiscount;
    p.limbsHitHurtDiscount = armor.limbsHitHurtDiscount;
    p.dizziedPossibilityInfluence = armor.dizziedPossibilityInfluence;
    p.legFracturePossibilityInfluence = armor.legFracturePossibilityInfluence;
    p.bleedPossibilityInfluence = armor.bleedPossibilityInfluence;
    if (skeletonController) skeletonController->SetArmorSkeleton(armor);
}

void RoleBase::SetBulletLevel(int bulletLevel) {
    if (!roleProperty) return;
    roleProperty->bulletLevel = bulletLevel;
    const WeaponConfig* config = nullptr;
    if (roleProperty->weaponPropertyData)
        if (auto* tables = DataConfigManager::Instance())
            config = tables->GetWeaponConfig(roleProperty->weaponPropertyData->weaponId);
    roleProperty->bulletPelletCount = config ? config->GetBulletPelletCount(bulletLevel) : 1;
}
