// What the inventory rules ask of the game controller: the state, which decides what a drag or a double
// tap may do and what the training room carries. The game controller puts its answer into the scene's
// service table; the default is a context with no game (state none).
#pragma once

#include "Inventory/InventoryGameState.h"

class InventoryGameContext {
  public:
    virtual ~InventoryGameContext() = default;

    virtual InventoryGameState GameState() const { return InventoryGameState::none; }

    // The answer in the current scene's table, else the default.
    static InventoryGameContext& Find();
};
