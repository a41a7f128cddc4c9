// The fighting numbers a weapon row, an accessory row, a role's equipped bundle and the role itself
// all carry under the same column names; bundles add them up, a role takes them over.
#pragma once

#include <cstdint>

struct WeaponStats {
    int32_t bodyAttack = 0;
    int32_t armorAttack = 0;
    float attackRate = 0.0f;   // shots per minute
    float attackRange = 0.0f;  // table units; DataConfigManager::GetViewRange gives world units
    float outofRangeAttackBonus = 0.0f;
    float scatteringAngle = 0.0f;
    float headShotRate = 0.0f;
    float headShotAttackBonus = 0.0f;
    float limbsHitRate = 0.0f;
    float limbsHitAttackBonus = 0.0f;
    float attackingMoveSpeedInfluence = 0.0f;
    float runingShotDelay = 0.0f;
    float triggerDelay = 0.0f;
    float standingExtraAttackRange = 0.0f;
    float standingExtraScatteringAngle = 0.0f;
    float basicLoadBulletTime = 0.0f;
    float loadBulletSpeed = 0.0f;

    // Every number of other added to this one's.
    void AddWeaponStats(const WeaponStats& other);
    WeaponStats& Stats() { return *this; }
    const WeaponStats& Stats() const { return *this; }
};
