// Everything one pellet of a gun shot carries: who fired, from where, which way, its damage and range.
#pragma once

#include <cstdint>

#include "DataConfig/HumanBodyPart.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

struct BulletShot {
    engine::Ref<engine::GameObject> belonger;
    engine::Vector3 startPos;
    engine::Vector3 direction;  // normalised
    int32_t bodyAttack = 0;
    int32_t armorAttack = 0;
    int32_t bulletLevel = 0;
    float range = 0.0f;  // world units
    float outofRangeAttackBonus = 0.0f;
    HumanBodyPart bodyPart = HumanBodyPart::躯干;
    float headShotAttackBonus = 0.0f;
    float limbsHitAttackBonus = 0.0f;
};
