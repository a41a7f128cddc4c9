// The game controller's states as the inventory services name them.
#pragma once

#include "Services/GameState.h"

using InventoryGameState = GameState;
