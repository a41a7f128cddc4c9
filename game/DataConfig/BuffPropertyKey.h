// The role numbers a buff's property effects may change, named in parameters as the designers write them.
#pragma once

#include "Tools/Util/EnumExtensions.h"

enum class BuffPropertyKey {
    scatteringAngle,
    runingShotDelay,
    loadBulletSpeed,
    basicMoveSpeed,
    banRoll,
    banAim
};

// Member names are the parameter keys, matched exactly.
RAID_ENUM_TABLE(BuffPropertyKey, {BuffPropertyKey::scatteringAngle, "散射角", nullptr},
                {BuffPropertyKey::runingShotDelay, "跑射延迟", nullptr},
                {BuffPropertyKey::loadBulletSpeed, "换弹速度", nullptr},
                {BuffPropertyKey::basicMoveSpeed, "基础移速", nullptr},
                {BuffPropertyKey::banRoll, "翻滚", nullptr}, {BuffPropertyKey::banAim, "瞄准", nullptr});
