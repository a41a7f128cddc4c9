#include "Raid/GameManagerInventoryContext.h"

#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Save/SettingData.h"

InventoryGameState GameManagerInventoryContext::GameState() const {
    return game.gameState();
}

void GameManagerInventoryContext::ApplyRaidSettings(const SettingData& settingData) {
    game.ChooseWarType(settingData.warType);
    game.ChooseSolo(settingData.isSolo);
    game.ChooseRanked(settingData.isRanked);
    game.ChooseQuickSearch(settingData.isQuickSearch);
}

void GameManagerInventoryContext::RefreshDropRateInfluence() {
    game.RefreshDropRateInfluence();
}

void GameManagerInventoryContext::RefreshFitnessAreaMoveSpeed() {
    if (game.role) game.RefreshMainPlayerFitnessAreaBasicMoveSpeedInfluence();
}

void GameManagerInventoryContext::RefreshMainPlayerRole() {
    if (game.role && game.View()) game.RefreshMainPlayerRoleAppearanceAndProperty();
}

WarType GameManagerInventoryContext::CurrentWarType() const {
    return game.warType();
}

int GameManagerInventoryContext::CurrentLevelIndex() const {
    const MapManager* map = MapManager::Instance();
    return map ? map->levelIndex : 0;
}
