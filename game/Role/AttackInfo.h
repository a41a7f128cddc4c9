// What hits: one attack as its producer (a bullet, a strike, an explosion, a buff) describes it.
#pragma once

#include <cstdint>

#include "DataConfig/HumanBodyPart.h"
#include "Role/AttackEntityType.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class AttackInfo {
  public:
    engine::Ref<engine::GameObject> attacker;  // may be empty; kills and assists are booked against it
    engine::Ref<engine::GameObject> target;
    bool isFrontalAttack = false;
    AttackEntityType attackEntityType = AttackEntityType::bullet;
    // Every producer sets it: a new record points at the head.
    HumanBodyPart attackBodyPart = HumanBodyPart::头部;
    int32_t bulletLevel = 0;  // 0 when the attack is no bullet
    int32_t bodyAttack = 0;
    int32_t armorAttack = 0;
    float headShotAttackBonus = 0.0f;
    float limbsHitAttackBonus = 0.0f;
};
