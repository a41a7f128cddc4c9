// The tests' one headless start of the game (see GameHarness.h).
#include "support/GameHarness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Inventory/GameDataStorage.h"
#include "Map/MapFlowView.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/RaidFlowView.h"
#include "Raid/TutorialManager.h"
#include "Save/LocalStorage.h"
#include "Services/PlayerPrompt.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"
#include "scene/GameScene.h"

namespace fs = std::filesystem;

void GameHarness::OpenDataFolder(const std::string& name) {
    // Counts across all harnesses of the process, while the process id keeps test programs running
    // side by side apart: "game" in process 4711 gives "raid-game-4711-0" first.
    static int runIndex = 0;
    if (!dir.empty()) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    dir = fs::temp_directory_path() /
          ("raid-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(runIndex++));
    // A process id can come round again, so a folder left by an earlier run may have this very
    // name; its files must not leak into the new one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::DataFolder::SetRoot(dir.string());
    // The folder is new, so the prefs read from it are empty.
    engine::Prefs::Reload();
}

GameHarnessOptions GameHarnessOptions::Offscreen(int width, int height, uint64_t seed) {
    GameHarnessOptions options;
    options.backend = engine::BackendKind::Offscreen;
    options.width = width;
    options.height = height;
    options.isDrawingEveryFrame = false;
    options.seed = seed;
    return options;
}

// Writes into the prefs now loaded, so call it after OpenDataFolder, which would otherwise drop
// the mark with its reload.
void GameHarness::MarkReturningPlayer() {
    engine::Prefs::SetInt(TutorialManager::isDoneNewHandTutorKey, 1);
}

void GameHarness::Start(const GameHarnessOptions& options) {
    // Ends an earlier run first, so two applications never share the data folder; the folder
    // itself stays, which makes a second Start a restart.
    Stop();
    if (dir.empty()) OpenDataFolder("game");
    engine::ApplicationConfig config;
    config.backend = options.backend;
    config.isFixedFrameTime = true;
    config.width = options.width;
    config.height = options.height;
    config.isDrawingEveryFrame = options.isDrawingEveryFrame;
    config.isOffscreenAtlasDrawing = options.isOffscreenAtlasDrawing;
    config.openAudioDevice = options.openAudioDevice;
    app = std::make_unique<engine::Application>(config);
    if (options.beforeLoad) options.beforeLoad(*app);
    // Kept: a scene reload runs the same build again.
    startOptions = options;
    // The lambda reads the kept copy, since options may be a temporary that is gone when the scene
    // reloads.
    app->LoadScene([this](engine::Scene& scene) { Build(scene, startOptions); });
    driver = std::make_unique<engine::Driver>(*app);
    if (options.seed) driver->Seed(*options.seed);
    driver->Frames(options.startFrames);
}

void GameHarness::StartFrom(const PlayerProfile& profile, const GameHarnessOptions& options) {
    if (dir.empty()) OpenDataFolder("game");
    if (profile.isReturningPlayer) MarkReturningPlayer();
    // Only the scene, seed and frame count carry over. The rest keeps its defaults, so this run
    // uses the null backend and does not call beforeLoad; the test's services are installed in
    // both runs.
    GameHarnessOptions prepare;
    prepare.build = options.build;
    prepare.seed = options.seed;
    prepare.startFrames = options.startFrames;
    Start(prepare);
    LocalStorage* local = LocalStorage::Instance();
    GameDataStorage* storage = GameDataStorage::Instance();
    if (!local || !storage) {
        // Marks the test failed without leaving the function, so the second run still starts and
        // the harness stays usable for the caller.
        ADD_FAILURE() << "the scene has no player records to prepare";
    } else {
        EXPECT_TRUE(profile.ApplyTo(*local, *storage)) << "an item of the profile does not fit";
        EXPECT_TRUE(local->SaveAllData()) << "the prepared profile was not saved";
    }
    Stop();
    Start(options);
}

void GameHarness::Build(engine::Scene& scene, const GameHarnessOptions& options) {
    if (options.build)
        options.build(scene);
    else
        BuildGameScene(scene);
    // Nothing has woken yet, so the services are found on the scene.
    game = scene.FindObjectOfType<GameManager>(true);
    // Needs game set just above, as the player role link goes in through it.
    InstallServices(scene);
}

// The table gets bare pointers, so the shared pointers in services must stay in place until the
// application has ended.
void GameHarness::InstallServices(engine::Scene& scene) {
    if (services.prompt) scene.GameServices().Put<PlayerPrompt>(services.prompt.get());
    if (game) {
        if (services.playerRole) game->SetPlayerRoleLink(services.playerRole);
    }
    if (services.raidView) scene.GameServices().Put<RaidFlowView>(services.raidView.get());
    if (services.mapView) scene.GameServices().Put<MapFlowView>(services.mapView.get());
}

void GameHarness::LogIn() {
    if (game) game->OnSuccessLogin();
}

void GameHarness::Stop() {
    if (app) app->Shutdown();
    // The driver was made over the application, so it goes first. With nothing started, Stop
    // changes nothing.
    driver.reset();
    app.reset();
    game = nullptr;
}

void GameHarness::Close() {
    Stop();
    // Time scale and random source are static and outlive the application; left changed, they
    // would reach the next test.
    engine::Time::SetTimeScale(1.0f);
    engine::Random::SetSource(nullptr);
    if (!dir.empty()) {
        std::error_code ec;
        fs::remove_all(dir, ec);
        dir.clear();
    }
}

// Needs a started harness. The condition is tested before the time, so one that already holds
// returns true without a frame. The limit is real time, checked between frames, and a long frame
// can overrun it.
bool GameHarness::RunUntil(const std::function<bool()>& condition, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        driver->Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
