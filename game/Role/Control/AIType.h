// The behaviour kind of an AI role, set on each role template and never changed at run time.
#pragma once

#include "Tools/Util/EnumExtensions.h"

enum class AIType {
    teammate = 0,
    enemy = 1,
    机枪兵 = 2,
    盾兵 = 3,
    boss0 = 4,
    boss1 = 5,
};

RAID_ENUM_TABLE(AIType, {AIType::teammate, "teammate", nullptr}, {AIType::enemy, "enemy", nullptr},
                {AIType::机枪兵, "机枪兵", nullptr}, {AIType::盾兵, "盾兵", nullptr},
                {AIType::boss0, "boss0", nullptr}, {AIType::boss1, "boss1", nullptr});
