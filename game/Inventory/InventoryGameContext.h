// What the inventory services ask of the game controller. The game controller puts its answer into the
// scene's service table; these defaults are a context with no game (state none, no raid).
#pragma once

#include "DataConfig/WarType.h"
#include "Inventory/InventoryGameState.h"

class SettingData;

class InventoryGameContext {
  public:
    virtual ~InventoryGameContext() = default;

    virtual InventoryGameState GameState() const { return InventoryGameState::none; }
    // The last raid choice, once the saves are loaded.
    virtual void ApplyRaidSettings(const SettingData& settingData) { (void)settingData; }
    virtual void RefreshDropRateInfluence() {}
    virtual void RefreshFitnessAreaMoveSpeed() {}
    // The role's look and stats, and the menu's hero figure.
    virtual void RefreshMainPlayerRole() {}
    // The raid difficulty now chosen, and the level now played.
    virtual WarType CurrentWarType() const { return WarType::none; }
    virtual int CurrentLevelIndex() const { return 0; }

    // The answer in the current scene's table, else the defaults.
    static InventoryGameContext& Find();
};
