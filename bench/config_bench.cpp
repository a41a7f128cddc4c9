// Start-up cost of the configuration tables and the cost of the most frequent lookup. Targets:
// BM_LoadAllDataConfig within 3 times BM_ParseConfigFloor (the same files read and parsed, nothing
// mapped); BM_GetItemConfig under 10 ns, an indexed first match, and so BM_GetItemConfigThroughInstance,
// the same lookup as game code makes it, finding the manager in the running scene's table first.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "Services/DataConfigManager.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "support/ServiceFixture.h"

namespace {

const char* const tablePaths[] = {"DataConfig/weaponConfig_list",         "DataConfig/mapConfig_list",
                                  "DataConfig/itemConfig_list",           "DataConfig/containerConfig_list",
                                  "DataConfig/accessoryConfig_list",      "DataConfig/armorConfig_list",
                                  "DataConfig/propConfig_list",           "DataConfig/backpackConfig_list",
                                  "DataConfig/normalLevelConfig_list",    "DataConfig/secretLevelConfig_list",
                                  "DataConfig/topSecretLevelConfig_list", "DataConfig/enemyConfig_list",
                                  "DataConfig/facilityConfig_list",       "DataConfig/taskConfig_list"};

}  // namespace

static void BM_LoadAllDataConfig(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    for (auto _ : state) {
        DataConfigManager manager;
        bool isLoaded = manager.LoadAllDataConfig();
        benchmark::DoNotOptimize(isLoaded);
        if (!isLoaded) state.SkipWithError("the shipped tables did not load");
    }
    state.SetLabel("fourteen tables, parse and Init");
}
BENCHMARK(BM_LoadAllDataConfig)->Unit(benchmark::kMillisecond);

// The floor: the fourteen files read and parsed into JSON trees, with no rows mapped.
static void BM_ParseConfigFloor(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const char* path : tablePaths) {
            auto text = engine::Resources::LoadText(path);
            if (!text) {
                state.SkipWithError("a shipped table is missing");
                return;
            }
            bytes += text->size();
            auto table = nlohmann::json::parse(*text);
            benchmark::DoNotOptimize(table);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ParseConfigFloor)->Unit(benchmark::kMillisecond);

static void BM_GetItemConfig(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    DataConfigManager manager;
    manager.LoadAllDataConfig();
    const int count = static_cast<int>(manager.itemConfigs.size());
    int i = 0;
    for (auto _ : state) {
        const ItemConfig* item = manager.GetItemConfig(manager.itemConfigs[i].itemId);
        benchmark::DoNotOptimize(item);
        i = (i + 1) % count;
    }
}
BENCHMARK(BM_GetItemConfig);

static void BM_GetItemConfigThroughInstance(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    DataConfigManager manager;
    manager.LoadAllDataConfig();
    ServiceFixture services;
    services.Put(&manager);
    const int count = static_cast<int>(manager.itemConfigs.size());
    int i = 0;
    for (auto _ : state) {
        const ItemConfig* item = DataConfigManager::Instance()->GetItemConfig(manager.itemConfigs[i].itemId);
        benchmark::DoNotOptimize(item);
        i = (i + 1) % count;
    }
}
BENCHMARK(BM_GetItemConfigThroughInstance);
