// The game scene headless with the hub, the training room and the tutorial built in, the interface
// and the battle as their recorders; the tests choose a new or a returning player before the login.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Map/SecretServiceMap.h"
#include "Map/TrainingRoomMap.h"
#include "Raid/GameManager.h"
#include "Raid/MapFlowViewRecorder.h"
#include "Raid/MapManager.h"
#include "Raid/RaidFlowViewRecorder.h"
#include "Raid/TutorialManager.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"
#include "scene/GameScene.h"
#include "scene/HubArea.h"

namespace hubTest {

class HubFixture : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Driver> driver;
    std::shared_ptr<MapFlowViewRecorder> mapView = std::make_shared<MapFlowViewRecorder>();
    std::shared_ptr<RaidFlowViewRecorder> view = std::make_shared<RaidFlowViewRecorder>();
    GameManager* game = nullptr;
    MapManager* map = nullptr;

    // A returning player unless a test asks for a new one.
    void Boot(bool isNewPlayer) {
        static int runIndex = 0;
        dir = std::filesystem::temp_directory_path() /
              ("raid-hub-" + std::to_string(::getpid()) + "-" + std::to_string(runIndex++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::DataFolder::SetRoot(dir.string());
        engine::Prefs::Reload();
        engine::Prefs::DeleteAll();
        if (!isNewPlayer) engine::Prefs::SetInt(TutorialManager::isDoneNewHandTutorKey, 1);
        engine::ApplicationConfig config;
        config.backend = engine::BackendKind::Null;
        config.isFixedFrameTime = true;
        app = std::make_unique<engine::Application>(config);
        app->LoadScene([this](engine::Scene& scene) {
            BuildGameScene(scene);
            game = scene.FindObjectOfType<GameManager>(true);
            map = scene.FindObjectOfType<MapManager>(true);
            game->SetRaidFlowView(view);
            map->SetMapFlowView(mapView);
        });
        driver = std::make_unique<engine::Driver>(*app);
        driver->Frames(3);
        ASSERT_TRUE(game->IsStartupFinished());
        game->OnSuccessLogin();
        driver->Frames(1);
    }

    void TearDown() override {
        if (app) app->Shutdown();
        app.reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Random::SetSource(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    engine::GameObject* Player() { return game->mainPlayerRole.Get(); }
    SecretServiceMap& Hub() { return *game->secretServiceMap.Get(); }
    TrainingRoomMap& Room() { return *game->trainingRoomMap.Get(); }
    TutorialManager& Tutorial() { return *TutorialManager::Instance(); }
    static int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }
    // Puts the player somewhere and lets the physics see it (a frame of 1/60 s may hold no physics
    // step of 0.02 s, so two frames).
    void PlaceAt(engine::Vector3 at) {
        Player()->transform()->SetPosition(at);
        driver->Frames(2);
    }
};

}  // namespace hubTest
