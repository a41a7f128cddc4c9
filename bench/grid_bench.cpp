// Speed of the item grid's first-fit placement, the rule behind every automatic placement.
#include <benchmark/benchmark.h>

#include <vector>

#include "Grid/ItemGridEntity.h"
#include "Services/DataConfigManager.h"
#include "engine/core/Random.h"
#include "support/ServiceFixture.h"

namespace {

// Item kinds of every footprint from 1 x 1 to 3 x 3.
void FillItemTable(DataConfigManager& config) {
    int itemId = 1;
    for (int width = 1; width <= 3; ++width)
        for (int height = 1; height <= 3; ++height) {
            ItemConfig item;
            item.itemId = itemId++;
            item.width = width;
            item.height = height;
            config.itemConfigs.push_back(item);
        }
}

void BM_GridFirstFitPlacement(benchmark::State& state) {
    DataConfigManager config;
    FillItemTable(config);
    ServiceFixture services;
    services.Put(&config);
    engine::Random::Seed(7);
    std::vector<int> itemIds;
    for (int i = 0; i < 200; ++i) itemIds.push_back(engine::Random::Range(1, 10));

    for (auto _ : state) {
        ItemGridEntity warehouse(5, 200);
        int placed = 0;
        for (int itemId : itemIds) placed += warehouse.TryAddItem(itemId, nullptr) ? 1 : 0;
        benchmark::DoNotOptimize(placed);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(itemIds.size()));
}
BENCHMARK(BM_GridFirstFitPlacement)->Unit(benchmark::kMicrosecond);

// A nearly full warehouse: every search walks most of the grid before finding nothing.
void BM_GridFirstFitSearchInFullWarehouse(benchmark::State& state) {
    DataConfigManager config;
    FillItemTable(config);
    ServiceFixture services;
    services.Put(&config);
    ItemGridEntity warehouse(5, 200);
    while (warehouse.TryAddItem(1, nullptr)) {
    }
    warehouse.RemoveItem(1, {4, 199});
    for (auto _ : state) benchmark::DoNotOptimize(warehouse.GetEmptyPosition({2, 2}));
}
BENCHMARK(BM_GridFirstFitSearchInFullWarehouse)->Unit(benchmark::kMicrosecond);

}  // namespace
