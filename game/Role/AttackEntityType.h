// What deals an attack; decides which damage rules and debuff rolls apply.
#pragma once

#include "Tools/Util/EnumExtensions.h"

// Numbers the eight kinds of attack source and gives each a row with its own name in the table
// below. The values are written out, so inserting a kind does not shift the others; a new one
// needs its row too.
enum class AttackEntityType {
    bullet = 0,
    sabre = 1,
    fire = 2,
    bleed = 3,
    bomb = 4,
    grenade = 5,
    bangSnap = 6,
    highExplosiveShell = 7
};

RAID_ENUM_TABLE(AttackEntityType, {AttackEntityType::bullet, "bullet", nullptr},
                {AttackEntityType::sabre, "sabre", nullptr}, {AttackEntityType::fire, "fire", nullptr},
                {AttackEntityType::bleed, "bleed", nullptr}, {AttackEntityType::bomb, "bomb", nullptr},
                {AttackEntityType::grenade, "grenade", nullptr},
                {AttackEntityType::bangSnap, "bangSnap", nullptr},
                {AttackEntityType::highExplosiveShell, "highExplosiveShell", nullptr});
