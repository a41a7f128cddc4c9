// Every number of one role (HP, armour, collapse HP, weapon stats, hurt discounts, buff sums,
// timers) and the outcome of one attack on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "DataConfig/BuffPropertyKey.h"
#include "DataConfig/WeaponConfig.h"
#include "DataConfig/WeaponStats.h"
#include "Role/AttackInfo.h"
#include "Role/DamageResult.h"
#include "engine/core/Component.h"

class WeaponPropertyData;
class ArmorPropertyData;
class BuffMoudle;

class RoleProperty : public engine::ComponentOf<RoleProperty>, public WeaponStats {
  public:
    std::shared_ptr<WeaponPropertyData> weaponPropertyData;  // the bundle last equipped
    std::shared_ptr<ArmorPropertyData> armorPropertyData;    // the bundle last worn
    int32_t maxHp = 0;
    int32_t currentHp = 0;
    int32_t maxArmor = 0;
    int32_t currentArmor = 0;
    int32_t armorLevel = 0;
    int32_t maxCollaspHp = 0;
    int32_t currentCollaspHp = 0;
    WeaponType weaponType = WeaponType::军刀;
    int32_t bulletLevel = 0;
    int32_t bulletPelletCount = 1;
    AttackType attackType = AttackType::军刀;
    int32_t clipCapacity = 0;
    bool isInvincible = false;
    float headShotHurtDiscount = 0.0f;
    float limbsHitHurtDiscount = 0.0f;
    float dizziedPossibilityInfluence = 0.0f;
    float legFracturePossibilityInfluence = 0.0f;
    float bleedPossibilityInfluence = 0.0f;
    float attackCooling = 0.0f;
    int32_t bulletCount = 0;
    float residueLoadBulletTime = 0.0f;
    float maxWaitingTime = 0.0f;
    float residueWaitingTime = 0.0f;
    bool isRelievePain = false;  // a painkiller: every buff sum and ban reads as 0 / false
    // Written only through AddPropertyValue, which keeps them exact.
    float buffScatteringAngle = 0.0f;
    float buffRuningShotDelay = 0.0f;
    float buffLoadBulletSpeed = 0.0f;
    float buffBasicMoveSpeed = 0.0f;
    bool isBanRoll = false;
    bool isBanAim = false;
    // Set on the role template, never changed at run time.
    bool isImmunityDamageByHeadInFront = false;
    bool isImmunityDamageByLimbsInFront = false;
    bool isImmunityDamageByBodyInFront = false;
    bool isDummy = false;
    float noHurtTimer = 0.0f;
    float dummyRecoverTimer = 0.0f;

    bool IsDead() const { return maxHp <= 0 || currentHp <= 0; }
    bool IsDeadEntirely() const { return IsDead() && (maxCollaspHp <= 0 || currentCollaspHp <= 0); }
    float RealAttackInterval() const { return attackRate > 60.0f ? 60.0f / attackRate : 1.0f; }
    float RealLoadBulletDuration() const {
        return basicLoadBulletTime * (loadBulletSpeed + RealBuffLoadBulletSpeed());
    }
    float RealBuffScatteringAngle() const { return isRelievePain ? 0.0f : buffScatteringAngle; }
    float RealBuffRuningShotDelay() const { return isRelievePain ? 0.0f : buffRuningShotDelay; }
    float RealBuffLoadBulletSpeed() const { return isRelievePain ? 0.0f : buffLoadBulletSpeed; }
    float RealBuffBasicMoveSpeed() const { return isRelievePain ? 0.0f : buffBasicMoveSpeed; }
    bool RealIsBanRoll() const { return !isRelievePain && isBanRoll; }
    bool RealIsBanAim() const { return !isRelievePain && isBanAim; }

    void FixedUpdate() override;

    // Called only by the role kind's TakeDamage.
    DamageResult TakeDamage(const AttackInfo& attackInfo);
    // Rolls the debuffs of a hit that cost HP.
    void OnDamageGetDebuff(const AttackInfo& attackInfo, const DamageResult& damageResult);
    // A change of one number by its key text; unknown keys are ignored (buffs check theirs at load). The bans
    // count their holders, so a ban set by two buffs lifts only when both have lifted it.
    void AddPropertyValue(std::string_view key, float value);
    void TestOriginalRoleConfig();
    // The numbers of an equipped weapon bundle (the sabre's when it holds no gun), with a full clip.
    void UseWeaponNumbers(const WeaponPropertyData& weapon);
    void UseArmorNumbers(const ArmorPropertyData& armor);
    // The bullet level and the pellets a shot of the equipped weapon has at it.
    void SetBulletLevel(int32_t level);
    // One physics step: the shot cooldown, then the dummy's regeneration.
    void FixedStep(float deltaTime);
    void CheckDummyRecover(float deltaTime);

    // The exact amount AddPropertyValue adds for a value: millionths for a sum; for a ban +1 (ban),
    // -1 (lift) or 0. Buffs record it so their last removal can undo precisely what they did.
    static int64_t PropertyAmount(BuffPropertyKey key, float value);
    void AddPropertyAmount(BuffPropertyKey key, int64_t amount);
    static bool IsBanKey(BuffPropertyKey key);

  private:
    void GiveDebuff(int32_t buffId);
    void RefreshBuffSums();

    // Buff sums in millionths, so removing exactly what was added returns to the base value.
    int64_t scatteringAngleUnits = 0;
    int64_t runingShotDelayUnits = 0;
    int64_t loadBulletSpeedUnits = 0;
    int64_t basicMoveSpeedUnits = 0;
    int32_t banRollCount = 0;
    int32_t banAimCount = 0;
};
