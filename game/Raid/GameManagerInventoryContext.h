// The game controller as the inventory services see it; GameManager holds one and installs it
// while it is awake.
#pragma once

#include "Inventory/InventoryGameContext.h"

class GameManager;

class GameManagerInventoryContext : public InventoryGameContext {
  public:
    explicit GameManagerInventoryContext(GameManager& gameManager) : game(gameManager) {}

    InventoryGameState GameState() const override;
    void ApplyRaidSettings(const SettingData& settingData) override;
    void RefreshDropRateInfluence() override;
    void RefreshFitnessAreaMoveSpeed() override;
    void RefreshMainPlayerRole() override;
    WarType CurrentWarType() const override;
    int CurrentLevelIndex() const override;

  private:
    GameManager& game;
};
