// The whole game scene headless with its raid area, logged in and ready to start a raid: the real
// MapManager, GameManager, BattleManager and tables, with the interface as its recorders.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BattleManager.h"
#include "Grid/ItemEntityData.h"
#include "Inventory/GameDataStorage.h"
#include "Map/BarrierBase.h"
#include "Map/ContainerEntity.h"
#include "Map/MapExitInteractor.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/StartupLoader.h"
#include "Role/Enemy.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "Services/GameEventBus.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "support/GameHarness.h"
#include "support/MapFlowViewRecorder.h"
#include "support/RaidFlowViewRecorder.h"

namespace mapTest {

class MapFixture : public ::testing::Test {
  protected:
    GameHarness harness;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    std::shared_ptr<MapFlowViewRecorder> mapView = std::make_shared<MapFlowViewRecorder>();
    std::shared_ptr<RaidFlowViewRecorder> raidView = std::make_shared<RaidFlowViewRecorder>();
    // Levels built without their enemies, so none shoots at anyone.
    bool isLevelsWithoutEnemies = false;
    GameManager* game = nullptr;
    MapManager* map = nullptr;

    void SetUp() override {
        harness.OpenDataFolder("map");
        harness.services.raidView = raidView;
        harness.services.mapView = mapView;
        harness.services.prompt = raidView;
        harness.Start();
        app = &harness.App();
        driver = &harness.Drive();
        game = harness.Game();
        map = harness.Find<MapManager>();
        ASSERT_TRUE(game && map && game->IsStartupFinished());
        harness.LogIn();
    }

    void TearDown() override { harness.Close(); }

    RaidFlowViewRecorder& RaidView() { return *raidView; }
    engine::GameObject* Player() { return game->mainPlayerRole().Get(); }
    engine::GameObject* Teammate() { return game->teammateRole().Get(); }
    RoleProperty& PlayerProperty() { return *Player()->GetComponent<RoleProperty>(); }
    MapExitInteractor& Exit(int exitIndex) {
        return *map->exitGameObjectList[static_cast<size_t>(exitIndex - 1)]
                    ->GetComponent<MapExitInteractor>();
    }
    int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    // A normal raid with the painkiller question already answered for many levels, so a level build
    // does not stop at it unless a test wants it.
    void StartRaid(WarType warType = WarType::normal, bool isSolo = true, int relievePainCount = 50) {
        if (isLevelsWithoutEnemies) {
            DataConfigManager& config = *DataConfigManager::Instance();
            for (auto* levels :
                 {&config.normalLevelConfigs, &config.secretLevelConfigs, &config.topSecretLevelConfigs})
                for (LevelConfig& level : *levels) level.enemyLevelList.clear();
        }
        game->ChooseWarType(warType);
        game->ChooseSolo(isSolo);
        game->StartGame();
        game->GainRelievePain(relievePainCount);
        driver->Frames(2);
    }

    // The battle's live enemies now.
    std::vector<engine::GameObject*> Enemies() { return BattleManager::Instance()->Enemies(); }
    // The levels of the live enemies, lowest first.
    std::vector<int> EnemyLevels() {
        std::vector<int> levels;
        for (engine::GameObject* enemy : Enemies())
            levels.push_back(enemy->GetComponent<Enemy>()->enemyConfig.level);
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    // The levels the current level's record spawns, lowest first.
    std::vector<int> RecordEnemyLevels() {
        const LevelConfig* level = map->GetCurrentLevelConfig();
        std::vector<int> levels = level ? level->enemyLevelList : std::vector<int>{};
        std::sort(levels.begin(), levels.end());
        return levels;
    }

    // Stands the player in an exit zone (or far from both) and lets the physics see it.
    void StandAtExit(int exitIndex) {
        engine::Vector3 at =
            map->exitGameObjectList[static_cast<size_t>(exitIndex - 1)]->transform()->position();
        Player()->transform()->SetPosition(at);
        driver->Frames(1);
    }
    void LeaveExit() {
        Player()->transform()->SetPosition({-16.0f, -2.2f, 0.0f});
        driver->Frames(1);
    }
};

}  // namespace mapTest
