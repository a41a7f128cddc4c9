/*
 * Takes hits off a barrier's HP and tells whether a position lies within one unit of it.
 */
#include "support/BarrierStandIn.h"

#include <algorithm>

#include "engine/core/GameObject.h"

DamageResult BarrierStandIn::TakeDamage(const AttackInfo& attackInfo) {
    DamageResult result;
    if (hp <= 0) return result;
    ++hitCount;
    int damage = std::max(attackInfo.bodyAttack, attackInfo.armorAttack);
    int before = hp;
    hp = std::max(0, hp - damage);
    // Zero or negative: a hit of 50 on 30 HP gives -30, not -50.
    result.hpDelta = hp - before;
    result.isKill = hp == 0;
    return result;
}

bool BarrierStandIn::IsCovering(engine::Vector3 rolePosition) const {
    return (rolePosition - transform()->position()).Magnitude() < 1.0f;
}
