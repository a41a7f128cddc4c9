// The game controller's states.
#pragma once

#include "Tools/Util/EnumExtensions.h"

enum class GameState {
    none = 0,
    login = 1,
    mainMenu = 2,
    secretService = 3,
    trainingRoom = 4,
    battle = 5,
    settlement = 6,
};

// The table lists the seven states in the order of their values, 0 to 6, each with its
// enumerator's spelling as text; a new state needs its own entry here too.
RAID_ENUM_TABLE(GameState, {GameState::none, "none", nullptr}, {GameState::login, "login", nullptr},
                {GameState::mainMenu, "mainMenu", nullptr},
                {GameState::secretService, "secretService", nullptr},
                {GameState::trainingRoom, "trainingRoom", nullptr}, {GameState::battle, "battle", nullptr},
                {GameState::settlement, "settlement", nullptr});
