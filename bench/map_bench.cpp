// Cost of building a raid level on the game scene: returning the last level's containers and
// barriers, drawing and placing the next ones with their loot, setting the exits, the battle's
// enemy call (its stand-in) and the path rescan.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/StartupLoader.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"
#include "scene/GameScene.h"

namespace {

void BM_SetMap(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("raid-map-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::DataFolder::SetRoot(dir.string());
    engine::Prefs::Reload();
    engine::ApplicationConfig config;
    config.backend = engine::BackendKind::Null;
    config.isFixedFrameTime = true;
    {
        engine::Application app(config);
        app.LoadScene(BuildGameScene);
        engine::Driver driver(app);
        driver.Seed(18);
        driver.Frames(3);
        GameManager* game = GameManager::Instance();
        game->OnSuccessLogin();
        game->ChooseWarType(WarType::normal);
        game->StartGame();
        game->GainRelievePain(1000000);
        driver.Frames(2);
        MapManager* map = MapManager::Instance();
        int mapId = 1;
        for (auto _ : state) {
            map->levelIndex = 1;  // stay on a level with containers
            map->SetMap(mapId);
            map->ScanPath();
            state.PauseTiming();
            mapId = mapId % 9 + 1;
            // Lets the pools take the returned objects back, as the frames between two levels do.
            driver.Frames(70);
            state.ResumeTiming();
        }
        app.Shutdown();
    }
    engine::Time::SetTimeScale(1.0f);
    fs::remove_all(dir);
}
BENCHMARK(BM_SetMap)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
