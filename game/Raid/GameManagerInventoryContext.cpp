#include "Raid/GameManagerInventoryContext.h"

#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Save/SettingData.h"

InventoryGameState GameManagerInventoryContext::GameState() const {
    return game.gameState;
}

void GameManagerInventoryContext::ApplyRaidSettings(const SettingData& settingData) {
    game.warType = settingData.warType;
    game.isSolo = settingData.isSolo;
    game.isRanked = settingData.isRanked;
    game.isQuickSearch = settingData.isQuickSearch;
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
    return game.warType;
}

int GameManagerInventoryContext::CurrentLevelIndex() const {
    const MapManager* map = MapManager::Instance();
    return map ? map->levelIndex : 0;
}
