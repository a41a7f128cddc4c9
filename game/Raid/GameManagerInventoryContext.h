// The game controller as the inventory rules and the save see it: it answers the state the rules ask
// for, and follows their news: a changed loadout refreshes the player's role, the settings read give
// the raid choice, a risen facility the drop rate or the move speed. GameManager holds one and puts it
// into its scene's table while it is awake.
#pragma once

#include "Inventory/InventoryGameContext.h"

namespace engine {
class Scene;
}
class GameManager;
class SettingData;

class GameManagerInventoryContext : public InventoryGameContext {
  public:
    explicit GameManagerInventoryContext(GameManager& gameManager) : game(gameManager) {}

    InventoryGameState GameState() const override;

    // Hears the scene's inventory and save news until StopListening.
    void Listen(engine::Scene& scene);
    void StopListening(engine::Scene& scene);

  private:
    void ApplyRaidSettings(const SettingData& settingData);
    void RefreshFitnessAreaMoveSpeed();
    void RefreshMainPlayerRole();

    GameManager& game;
};
