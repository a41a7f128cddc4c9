// What the inventory services ask of the game controller. The game controller installs its answer;
// these defaults are a context with no game (state none, no raid), used while none is installed.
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

    // The installed context, else the defaults.
    static InventoryGameContext& Current();
    static void Install(InventoryGameContext* context);
    // Only the installed one is removed.
    static void Uninstall(InventoryGameContext* context);
};
