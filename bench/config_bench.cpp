// Start-up cost of the configuration tables (the load must stay well under 20 ms) and the cost
// of the most frequent lookup (target: BM_GetItemConfig under 10 ns, an indexed first match).
#include <benchmark/benchmark.h>

#include "Services/DataConfigManager.h"
#include "engine/core/Log.h"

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
