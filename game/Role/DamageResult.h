// What one hit did to a role or a barrier.
#pragma once

#include <cstdint>

class DamageResult {
  public:
    bool isKill = false;          // took the last HP: downed (a barrier: destroyed)
    bool isKillEntirely = false;  // took the last collapse HP of a downed role
    bool isArmorBreak = false;    // armour is 0 after the hit, also when it already was
    int32_t hpDelta = 0;          // HP plus collapse HP; negative is a loss
    int32_t armorDelta = 0;
    bool isInValidByFrontalImmortant = false;  // met a frontal immunity of the part hit
};
