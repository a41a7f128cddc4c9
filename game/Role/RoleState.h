// The actions of a role as the cancel and guard lists name them.
#pragma once

#include "Tools/Util/EnumExtensions.h"

// Callers pass these values in the lists handed to Interrupted to name what must be cancelled.
// Being downed or dead has no value here; the role's code tests that with IsDead.
enum class RoleState {
    idle = 0,
    attack = 1,
    closeAttack = 2,
    roll = 3,
    aiming = 4,
    loadBullet = 5,
    recover = 6,
    repair = 7,
    rescue = 8,
    throwing = 9,
    dizzy = 10
};

// Maps each value to its text; a value added to the enum needs a row here too.
RAID_ENUM_TABLE(RoleState, {RoleState::idle, "idle", nullptr}, {RoleState::attack, "attack", nullptr},
                {RoleState::closeAttack, "closeAttack", nullptr}, {RoleState::roll, "roll", nullptr},
                {RoleState::aiming, "aiming", nullptr}, {RoleState::loadBullet, "loadBullet", nullptr},
                {RoleState::recover, "recover", nullptr}, {RoleState::repair, "repair", nullptr},
                {RoleState::rescue, "rescue", nullptr}, {RoleState::throwing, "throwing", nullptr},
                {RoleState::dizzy, "dizzy", nullptr});
