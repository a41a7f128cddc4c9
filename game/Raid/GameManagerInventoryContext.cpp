/*
 * Passes news from the scene's inventory and save to the game controller, which it holds by
 * reference and asks for the current state. Listen adds the handlers with this object as their key
 * and StopListening removes them by the same key, so an event added in one needs its RemoveAll in
 * the other, with the same scene. The handlers capture this object, so it has to outlive their
 * registration.
 */
#include "Raid/GameManagerInventoryContext.h"

#include "Inventory/InventoryEvents.h"
#include "Raid/GameManager.h"
#include "Save/SaveEvents.h"
#include "Save/SettingData.h"
#include "engine/core/Scene.h"

InventoryGameState GameManagerInventoryContext::GameState() const {
    return game.gameState();
}

void GameManagerInventoryContext::Listen(engine::Scene& scene) {
    if (InventoryEvents* inventory = InventoryEvents::Of(&scene))
        inventory->loadoutChanged.Add(this, "RefreshMainPlayerRole", [this] { RefreshMainPlayerRole(); });
    if (SaveEvents* save = SaveEvents::Of(&scene)) {
        save->settingsRead.Add(this, "ApplyRaidSettings",
                               [this](const SettingData& settingData) { ApplyRaidSettings(settingData); });
        save->dropRateFacilitiesChanged.Add(this, "RefreshDropRateInfluence",
                                            [this] { game.RefreshDropRateInfluence(); });
        save->fitnessAreaChanged.Add(this, "RefreshFitnessAreaMoveSpeed",
                                     [this] { RefreshFitnessAreaMoveSpeed(); });
    }
}

void GameManagerInventoryContext::StopListening(engine::Scene& scene) {
    engine::ServiceTable& table = scene.GameServices();
    // A service that is not in the table is skipped, so either half can be missing.
    if (auto* inventory = table.Find<InventoryEvents>()) inventory->loadoutChanged.RemoveAll(this);
    if (auto* save = table.Find<SaveEvents>()) {
        save->settingsRead.RemoveAll(this);
        save->dropRateFacilitiesChanged.RemoveAll(this);
        save->fitnessAreaChanged.RemoveAll(this);
    }
}

void GameManagerInventoryContext::ApplyRaidSettings(const SettingData& settingData) {
    game.ChooseWarType(settingData.warType);
    game.ChooseSolo(settingData.isSolo);
    game.ChooseRanked(settingData.isRanked);
    game.ChooseQuickSearch(settingData.isQuickSearch);
}

void GameManagerInventoryContext::RefreshFitnessAreaMoveSpeed() {
    // Without a role link the news is dropped, not kept for later.
    if (game.role) game.RefreshMainPlayerFitnessAreaBasicMoveSpeedInfluence();
}

void GameManagerInventoryContext::RefreshMainPlayerRole() {
    // Needs the role link and the interface both; a loadout change that comes before them is
    // dropped.
    if (game.role && game.View()) game.RefreshMainPlayerRoleAppearanceAndProperty();
}
