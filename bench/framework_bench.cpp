// Speed of the save cipher with JSON writing, and of an object pool take/return cycle.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Services/ObjectPoolManager.h"
#include "Tools/Encryption/AesEncryption.h"
#include "Tools/Frame/AddService.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace {

// A save-like record of about 200 KB: item entries with ids, places and texts.
nlohmann::json MakeRecord() {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; items.dump().size() < 200 * 1024; ++i) {
        for (int j = 0; j < 100; ++j, ++i) {
            items.push_back({{"itemId", 1000 + i % 700},
                             {"posX", i % 12},
                             {"posY", i % 9},
                             {"isRotate", i % 3 == 0},
                             {"durability", 37.5 + i},
                             {"storeArea", "仓库"},
                             {"isBringOut", true}});
        }
    }
    return {{"coin", 123456789}, {"playerName", "玩家一号"}, {"itemEntityDataList", items}};
}

void BM_SaveCipherWithJson(benchmark::State& state) {
    nlohmann::json record = MakeRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string stored = AesEncryption::Encrypt(record.dump());
        bytes = stored.size();
        benchmark::DoNotOptimize(stored.data());
    }
    state.counters["storedBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveCipherWithJson)->Unit(benchmark::kMillisecond);

void BM_PoolTakeReturn(benchmark::State& state) {
    char pattern[] = "/tmp/pool-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    engine::DataFolder::SetRoot(folder);
    {
        engine::Application app;
        ObjectPoolManager* manager = nullptr;
        app.LoadScene([&](engine::Scene& scene) {
            scene.CreateTemplate("Prefabs/Enemy/盾兵", "盾兵");
            manager = AddService<ObjectPoolManager>(*scene.CreateObject("ObjectPoolManager"));
        });
        app.RunFrame();
        // Enough objects that a batch of takes never has to make one; each batch is followed
        // (untimed) by the second of game time after which returned objects come back.
        constexpr int batch = 1024;
        std::vector<engine::GameObject*> warm;
        for (int i = 0; i < batch; ++i) warm.push_back(manager->GetEnemy("盾兵"));
        for (auto* obj : warm) manager->ReturnEnemy(obj);
        app.RunFrames(61);
        int count = 0;
        for (auto _ : state) {
            engine::GameObject* obj = manager->GetEnemy("盾兵");
            manager->ReturnEnemy(obj);
            if (++count == batch) {
                state.PauseTiming();
                app.RunFrames(61);
                count = 0;
                state.ResumeTiming();
            }
        }
        state.counters["objects"] = static_cast<double>(manager->FindPool("盾兵")->AllCount());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PoolTakeReturn)->Unit(benchmark::kNanosecond);

}  // namespace
