// The game scene headless with the hub, the training room and the tutorial built in, the interface
// and the battle as their recorders; the tests choose a new or a returning player before the login.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Map/SecretServiceMap.h"
#include "Map/TrainingRoomMap.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/TutorialManager.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "scene/HubArea.h"
#include "support/GameHarness.h"
#include "support/MapFlowViewRecorder.h"
#include "support/RaidFlowViewRecorder.h"

namespace hubTest {

class HubFixture : public ::testing::Test {
  protected:
    GameHarness harness;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    std::shared_ptr<MapFlowViewRecorder> mapView = std::make_shared<MapFlowViewRecorder>();
    std::shared_ptr<RaidFlowViewRecorder> view = std::make_shared<RaidFlowViewRecorder>();
    GameManager* game = nullptr;
    MapManager* map = nullptr;

    // A returning player unless a test asks for a new one.
    void Boot(bool isNewPlayer) {
        harness.OpenDataFolder("hub");
        if (!isNewPlayer) GameHarness::MarkReturningPlayer();
        harness.services.raidView = view;
        harness.services.mapView = mapView;
        harness.Start();
        app = &harness.App();
        driver = &harness.Drive();
        game = harness.Game();
        map = harness.Find<MapManager>();
        ASSERT_TRUE(game && map && game->IsStartupFinished());
        harness.LogIn();
        driver->Frames(1);
    }

    void TearDown() override { harness.Close(); }

    engine::GameObject* Player() { return game->mainPlayerRole().Get(); }
    SecretServiceMap& Hub() { return *game->secretServiceMap().Get(); }
    TrainingRoomMap& Room() { return *game->trainingRoomMap().Get(); }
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
