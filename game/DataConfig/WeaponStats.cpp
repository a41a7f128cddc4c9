// Adding up the fighting numbers of a weapon and its accessories.
#include "DataConfig/WeaponStats.h"

// Sums two sets of fighting numbers member by member, rates and bonuses included, with no limits
// applied: an attackRate of 600 plus an accessory's -50 gives 550. Adding the same accessory twice
// counts it twice, and a member added to the struct needs its own line here.
void WeaponStats::AddWeaponStats(const WeaponStats& other) {
    bodyAttack += other.bodyAttack;
    armorAttack += other.armorAttack;
    attackRate += other.attackRate;
    attackRange += other.attackRange;
    outofRangeAttackBonus += other.outofRangeAttackBonus;
    scatteringAngle += other.scatteringAngle;
    headShotRate += other.headShotRate;
    headShotAttackBonus += other.headShotAttackBonus;
    limbsHitRate += other.limbsHitRate;
    limbsHitAttackBonus += other.limbsHitAttackBonus;
    attackingMoveSpeedInfluence += other.attackingMoveSpeedInfluence;
    runingShotDelay += other.runingShotDelay;
    triggerDelay += other.triggerDelay;
    standingExtraAttackRange += other.standingExtraAttackRange;
    standingExtraScatteringAngle += other.standingExtraScatteringAngle;
    basicLoadBulletTime += other.basicLoadBulletTime;
    loadBulletSpeed += other.loadBulletSpeed;
}
