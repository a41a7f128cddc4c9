// The damage model of a role: armour levels, body parts, frontal immunity, explosive overflow,
// the debuff rolls, the buff sums and the training dummy's regeneration.
#include "Role/RoleProperty.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Grid/ArmorPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "Role/Buff/BuffMoudle.h"
#include "Services/DataConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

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

// Buff sums are kept as whole millionths, so 0.15 is stored as 150000 and taking a buff off again
// brings the sum back exactly.
constexpr double unitsPerValue = 1000000.0;

// Ids that GiveDebuff hands to BuffMoudle::AddBuff.
constexpr int32_t buffBleeding = 1;
constexpr int32_t buffLimbInjury = 3;
constexpr int32_t buffLegFracture = 4;
constexpr int32_t buffDizziness = 5;

constexpr float dummyQuietSeconds = 3.0f;
constexpr float dummyRecoverSeconds = 1.0f;

// This group decides two things: the armour overflow in TakeDamage and the four debuff rolls in
// OnDamageGetDebuff. Adding a type here changes both.
bool IsExplosive(AttackEntityType type) {
    return type == AttackEntityType::bomb || type == AttackEntityType::grenade ||
           type == AttackEntityType::bangSnap || type == AttackEntityType::highExplosiveShell;
}

// Share of the armour damage that a bullet keeps against armour this many levels above it.
double ArmorGapFactor(int32_t gap) {
    // The caller passes a gap of at least 1, so the default covers five levels and more.
    switch (gap) {
        case 1:
            return 1.0;
        case 2:
            return 0.9;
        case 3:
            return 0.7;
        case 4:
            return 0.5;
        default:
            return 0.3;
    }
}

// The whole part (toward zero) of a damage figure. Decimal factors such as 0.8 are not exact in
// binary, so 50 x 1.5 x 0.8 comes out a hair below 60; that noise is taken off first, or a hit
// would lose a point. Clamped to the int range, so no table value can overflow the cast.
int32_t WholePart(double value) {
    const double noise = 1e-6 * std::max(1.0, std::abs(value));
    const double whole = value >= 0.0 ? std::floor(value + noise) : std::ceil(value - noise);
    return static_cast<int32_t>(std::clamp(whole, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// Callers subtract in 64 bits first, so the difference cannot wrap before it is clamped.
int32_t ClampToInt(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Sums take their new value from the exact count, so no float rounding piles up.
float FromUnits(int64_t units) {
    return static_cast<float>(static_cast<double>(units) / unitsPerValue);
}

}  // namespace

// Works in stages: the attack type adjusts the body and armour figures, the armour is reduced,
// then one health pool is, and last come the debuffs and the dummy's corrections. An invincible
// role, or one with both pools empty, returns the untouched result.
DamageResult RoleProperty::TakeDamage(const AttackInfo& attackInfo) {
    DamageResult result;
    if (isInvincible) return result;
    // A downed role takes its damage from the second pool, currentCollaspHp, instead of currentHp.
    const bool isDowned = maxHp <= 0 || currentHp <= 0;
    if (isDowned && (maxCollaspHp <= 0 || currentCollaspHp <= 0)) return result;

    // In double, so the float factors of the tables add no rounding of their own.
    double body = attackInfo.bodyAttack;
    double armor = attackInfo.armorAttack;
    const int32_t armorLeft = currentArmor;
    const double armorLeftValue = armorLeft;
    // Worn-out armour counts as level 0, so bullets then meet an unarmoured role whatever
    // armorLevel says.
    const int32_t effectiveArmorLevel = armorLeft > 0 ? armorLevel : 0;

    const AttackEntityType type = attackInfo.attackEntityType;
    if (IsExplosive(type)) {
        // What the armour cannot absorb goes through to the body.
        if (armor > armorLeftValue) {
            // With 30 armour damage against 20 armour left, 10 is added to the body damage and the
            // armour loses its 20.
            body += armor - armorLeftValue;
            armor = armorLeftValue;
        }
    } else if (type == AttackEntityType::fire || type == AttackEntityType::bleed) {
        // Fire and bleeding never take the last point.
        const int32_t left = isDowned ? currentCollaspHp : currentHp;
        // With 5 points left, a burn of 8 is cut to 4 and leaves 1; with 1 point left it is cut to
        // 0. The same limit protects the second pool of a downed role.
        if (left - body < 1.0) body = static_cast<double>(left) - 1.0;
    } else if (type == AttackEntityType::bullet) {
        const bool isFrontal = attackInfo.isFrontalAttack;
        switch (attackInfo.attackBodyPart) {
            case HumanBodyPart::四肢:
                if (isImmunityDamageByLimbsInFront && isFrontal) {
                    result.isInValidByFrontalImmortant = true;
                    body = 0.0;
                }
                // The attacker's bonus and the armour's discount multiply: 40 with a bonus of 0.25
                // and a discount of 0.1 gives 45. The armour itself takes nothing from a limb hit.
                body = body * (1.0 + attackInfo.limbsHitAttackBonus) * (1.0 - limbsHitHurtDiscount);
                armor = 0.0;
                break;
            case HumanBodyPart::躯干:
                if (isImmunityDamageByBodyInFront && isFrontal) {
                    result.isInValidByFrontalImmortant = true;
                    body = 0.0;
                    armor = 0.0;
                }
                break;
            case HumanBodyPart::头部: {
                if (isImmunityDamageByHeadInFront && isFrontal) {
                    result.isInValidByFrontalImmortant = true;
                    body = 0.0;
                    armor = 0.0;
                }
                // One factor scales both figures, so a bonus of 0.5 and a discount of 0.2 raise
                // body and armour damage alike to 1.2 times.
                const double factor = (1.0 + static_cast<double>(attackInfo.headShotAttackBonus)) *
                                      (1.0 - static_cast<double>(headShotHurtDiscount));
                body *= factor;
                armor *= factor;
                break;
            }
        }
        const int32_t level = attackInfo.bulletLevel;
        if (level < effectiveArmorLevel) {
            // A level 2 bullet on level 4 armour has a gap of 2: 50 armour damage becomes 45. With
            // 30 armour left, 15 of those 45 get through, so a body damage of 60 becomes 20. If
            // the armour holds, the body takes nothing. The division cannot hit zero, because
            // armor is greater than a value that is never negative there.
            armor *= ArmorGapFactor(effectiveArmorLevel - level);
            // Only what passes the armour reaches the body.
            body = armor > armorLeftValue ? body * (armor - armorLeftValue) / armor : 0.0;
        } else if (level == effectiveArmorLevel) {
            body *= 0.5;
        } else if (level == effectiveArmorLevel + 1 && level != 7) {
            body *= 0.75;
        }
    }

    if (isDowned) armor = 0.0;  // a downed role's armour is not touched

    const int32_t oldHp = currentHp;
    const int32_t oldCollaspHp = currentCollaspHp;
    int32_t newArmor = WholePart(armorLeftValue - armor);
    // The flag says that no armour is left after the hit, so a role that had none before gets it
    // as well.
    if (newArmor <= 0) {
        newArmor = 0;
        result.isArmorBreak = true;
    }
    currentArmor = newArmor;

    if (!isDowned) {
        currentHp = ClampToInt(static_cast<int64_t>(currentHp) - WholePart(body));
        if (currentHp <= 0) {
            currentHp = 0;
            // Emptying the first pool is reported as isKill; isKillEntirely comes only from
            // emptying the second one in a later hit.
            result.isKill = true;
        }
    } else {
        currentCollaspHp = ClampToInt(static_cast<int64_t>(currentCollaspHp) - WholePart(body));
        if (currentCollaspHp <= 0) {
            currentCollaspHp = 0;
            result.isKillEntirely = true;
        }
    }
    // Only one pool changes per hit, so this is that pool's loss, without overkill: 30 points hit
    // for 50 give -30.
    result.hpDelta = (currentHp + currentCollaspHp) - (oldHp + oldCollaspHp);
    result.armorDelta = currentArmor - armorLeft;

    // Has to follow the deltas, because a hit that cost no health gives no debuff.
    OnDamageGetDebuff(attackInfo, result);

    if (isDummy) {
        if (currentHp <= 0) {
            // The dummy is raised back to 1 after the deltas were taken: at 5 points, a hit of 20
            // still reports -5, though it ends on 1.
            currentHp = 1;
            result.isKill = false;
        }
        // Fire does not restart the quiet time, so a burning dummy can go on recovering; bleeding
        // does restart it.
        if ((result.hpDelta < 0 || result.armorDelta < 0) && type != AttackEntityType::fire)
            noHurtTimer = dummyQuietSeconds;
    }
    return result;
}

void RoleProperty::OnDamageGetDebuff(const AttackInfo& attackInfo, const DamageResult& damageResult) {
    if (damageResult.hpDelta >= 0) return;
    const AttackEntityType type = attackInfo.attackEntityType;
    if (type == AttackEntityType::bullet) {
        // The limb case tests this one roll against two limits, so a hit gives at most one of its
        // two debuffs. Without an influence, below 0.15 is a limb injury and from 0.15 up to 0.25
        // a leg fracture.
        const float r = engine::Random::Range(0.0f, 1.0f);
        switch (attackInfo.attackBodyPart) {
            case HumanBodyPart::四肢:
                if (r < 0.15f)
                    GiveDebuff(buffLimbInjury);
                else if (r < std::clamp(0.25f + legFracturePossibilityInfluence, 0.0f, 1.0f))
                    GiveDebuff(buffLegFracture);
                break;
            case HumanBodyPart::躯干:
                // The sum is not clamped: an influence that takes it to 0 or below rules the
                // debuff out, and one that takes it above 1 makes it certain.
                if (r < 0.35f + bleedPossibilityInfluence) GiveDebuff(buffBleeding);
                break;
            case HumanBodyPart::头部:
                if (r < 0.5f + dizziedPossibilityInfluence) GiveDebuff(buffDizziness);
                break;
        }
    } else if (IsExplosive(type)) {
        // Each debuff has its own roll here, so one blast can give several at once, up to all
        // four.
        if (engine::Random::Range(0.0f, 1.0f) < 0.5f + dizziedPossibilityInfluence) GiveDebuff(buffDizziness);
        if (engine::Random::Range(0.0f, 1.0f) < 0.5f + bleedPossibilityInfluence) GiveDebuff(buffBleeding);
        if (engine::Random::Range(0.0f, 1.0f) < 0.5f) GiveDebuff(buffLimbInjury);
        if (engine::Random::Range(0.0f, 1.0f) < 0.5f + legFracturePossibilityInfluence)
            GiveDebuff(buffLegFracture);
    }
}

// A role without a BuffMoudle component takes the damage but no debuff.
void RoleProperty::GiveDebuff(int32_t buffId) {
    if (BuffMoudle* buffMoudle = GetComponent<BuffMoudle>()) buffMoudle->AddBuff(buffId, 1, 1, nullptr);
}

// These keys are counted as bans in force instead of being summed as amounts.
bool RoleProperty::IsBanKey(BuffPropertyKey key) {
    return key == BuffPropertyKey::banRoll || key == BuffPropertyKey::banAim;
}

// For a ban only the sign matters: -1 and -2 both add one ban, a positive value lifts one, and 0
// changes nothing. Other keys are rounded to the nearest millionth, so equal and opposite values
// cancel exactly.
int64_t RoleProperty::PropertyAmount(BuffPropertyKey key, float value) {
    if (IsBanKey(key)) return value < 0.0f ? 1 : (value > 0.0f ? -1 : 0);
    return static_cast<int64_t>(std::llround(static_cast<double>(value) * unitsPerValue));
}

// A key that does not parse as a BuffPropertyKey is ignored without a message.
void RoleProperty::AddPropertyValue(std::string_view key, float value) {
    if (auto member = EnumExtensions::TryParse<BuffPropertyKey>(key, false))
        AddPropertyAmount(*member, PropertyAmount(*member, value));
}

void RoleProperty::AddPropertyAmount(BuffPropertyKey key, int64_t amount) {
    switch (key) {
        case BuffPropertyKey::scatteringAngle:
            scatteringAngleUnits += amount;
            break;
        case BuffPropertyKey::runingShotDelay:
            runingShotDelayUnits += amount;
            break;
        case BuffPropertyKey::loadBulletSpeed:
            loadBulletSpeedUnits += amount;
            break;
        case BuffPropertyKey::basicMoveSpeed:
            basicMoveSpeedUnits += amount;
            break;
        case BuffPropertyKey::banRoll:
            // Two bans need two lifts. The floor at 0 keeps a surplus lift from cancelling a later
            // ban.
            banRollCount = static_cast<int32_t>(std::max<int64_t>(0, banRollCount + amount));
            break;
        case BuffPropertyKey::banAim:
            banAimCount = static_cast<int32_t>(std::max<int64_t>(0, banAimCount + amount));
            break;
    }
    RefreshBuffSums();
}

// These fields are derived from the unit sums and counts, so a value written to them directly is
// lost at the next AddPropertyAmount.
void RoleProperty::RefreshBuffSums() {
    buffScatteringAngle = FromUnits(scatteringAngleUnits);
    buffRuningShotDelay = FromUnits(runingShotDelayUnits);
    buffLoadBulletSpeed = FromUnits(loadBulletSpeedUnits);
    buffBasicMoveSpeed = FromUnits(basicMoveSpeedUnits);
    isBanRoll = banRollCount > 0;
    isBanAim = banAimCount > 0;
}

void RoleProperty::TestOriginalRoleConfig() {
    maxHp = 100;
    currentHp = 100;
    maxCollaspHp = 100;
    currentCollaspHp = 100;
}

void RoleProperty::FixedUpdate() {
    FixedStep(engine::Time::fixedDeltaTime());
}

// Takes the step length as an argument, so it can be driven without the engine clock; FixedUpdate
// passes the fixed one.
void RoleProperty::FixedStep(float deltaTime) {
    if (attackCooling > 0.0f) attackCooling -= deltaTime;
    CheckDummyRecover(deltaTime);
}

// The two timers run one after the other: dummyRecoverTimer stands still until the quiet time
// after the last hit is over. From then on, a recovery step follows roughly every second.
void RoleProperty::CheckDummyRecover(float deltaTime) {
    if (!isDummy) return;
    if (noHurtTimer > 0.0f) {
        noHurtTimer -= deltaTime;
        return;
    }
    if (dummyRecoverTimer > 0.0f) {
        dummyRecoverTimer -= deltaTime;
        return;
    }
    // A fifth of the maximum, truncated.
    dummyRecoverTimer = dummyRecoverSeconds;
    // With a maximum of 100 each step adds 20, so 90 ends at 100 and not 110. A maximum below 5
    // adds nothing, since the division is between integers.
    currentHp = std::min(maxHp, currentHp + maxHp / 5);
    currentArmor = std::min(maxArmor, currentArmor + maxArmor / 5);
    // Debuffs are cleared on each recovery step, even when health and armour are already full.
    if (BuffMoudle* buffMoudle = GetComponent<BuffMoudle>()) buffMoudle->RemoveAllBuff();
}

// Keeps its own copy of the weapon data, so later changes to the caller's object do not reach the
// role. The clip starts full at the weapon's real capacity.
void RoleProperty::UseWeaponNumbers(const WeaponPropertyData& weapon) {
    weaponPropertyData = std::make_shared<WeaponPropertyData>(weapon);
    Stats() = weapon.Stats();
    weaponType = weapon.weaponType;
    attackType = weapon.attackType;
    clipCapacity = weapon.RealClipCapacity();
    bulletCount = clipCapacity;
    if (weapon.weaponType == WeaponType::军刀) {
        // Must come after the general assignments, since it replaces the stats copied from the
        // weapon data.
        Stats() = SabreStats();
        bulletLevel = 0;
        attackType = AttackType::军刀;
        clipCapacity = 0;
    }
}

// The casts drop fractions, so 45.9 armour counts as 45. The discounts feed TakeDamage, and the
// three possibility influences shift the limits in OnDamageGetDebuff.
void RoleProperty::UseArmorNumbers(const ArmorPropertyData& armor) {
    armorPropertyData = std::make_shared<ArmorPropertyData>(armor);
    armorLevel = armor.armorLevel;
    maxArmor = static_cast<int32_t>(armor.maxArmorValue);
    currentArmor = static_cast<int32_t>(armor.currentArmorValue);
    headShotHurtDiscount = armor.headShotHurtDiscount;
    limbsHitHurtDiscount = armor.limbsHitHurtDiscount;
    dizziedPossibilityInfluence = armor.dizziedPossibilityInfluence;
    legFracturePossibilityInfluence = armor.legFracturePossibilityInfluence;
    bleedPossibilityInfluence = armor.bleedPossibilityInfluence;
}

// The pellet count depends on the weapon as well as the level, so call this after
// UseWeaponNumbers, and again when the weapon changes. Without a weapon, the tables or a matching
// entry the level is still stored and a shot counts one pellet.
void RoleProperty::SetBulletLevel(int32_t level) {
    bulletLevel = level;
    const WeaponConfig* config = nullptr;
    if (weaponPropertyData)
        if (auto* tables = DataConfigManager::Instance())
            config = tables->GetWeaponConfig(weaponPropertyData->weaponId);
    bulletPelletCount = config ? config->GetBulletPelletCount(level) : 1;
}
