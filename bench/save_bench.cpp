// Cost of writing and reading a full profile: a warehouse of 1,000 items plus every other record.
// Targets: SaveAllData under 20 ms, LoadAllDataThenDoInit under 30 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Manager/DataConfigManager.h"
#include "Manager/GameDataStorage.h"
#include "Manager/ItemEntityManager.h"
#include "Manager/LocalStorage.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace {

struct FullProfile {
    std::string folder;
    std::unique_ptr<DataConfigManager> config;
    std::unique_ptr<LocalStorage> local;
    std::unique_ptr<GameDataStorage> storage;
    int warehouseItems = 0;

    FullProfile() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "raid-save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        engine::DataFolder::SetRoot(folder);
        config = std::make_unique<DataConfigManager>();
        config->LoadAllDataConfig();
        Restart();
        local->LoadAllDataThenDoInit();
        // 1,000 one-cell items need 92 extensions beyond the first 80 cells.
        local->basicInformation.realExtensionCount = 92;
        storage->ReGenerateWarehouseItemGridEntity();
        std::vector<int> smallIds;
        for (const auto& item : config->itemConfigs)
            if (item.width == 1 && item.height == 1) smallIds.push_back(item.itemId);
        for (int i = 0; !smallIds.empty() && i < 1000; ++i) {
            int id = smallIds[static_cast<size_t>(i) % smallIds.size()];
            if (storage->warehouseItemGridEntity->TryAddItem(
                    id, ItemEntityData::GetItemOriginalEntityData(id), false))
                ++warehouseItems;
        }
        for (int i = 0; i < 40 && !smallIds.empty(); ++i)
            storage->SendItemToEmail(smallIds[static_cast<size_t>(i) % smallIds.size()], nullptr);
        local->SaveAllData();
        local->SaveSettingData();
    }

    ~FullProfile() {
        storage.reset();
        local.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }

    void ChangeCoinsAndWarehouse() {
        ++local->basicInformation.silverCoin;
        auto& items = storage->warehouseItemGridEntity->itemStoreDatas;
        if (!items.empty()) items[items.size() / 2]->itemEntityData->durability ^= 1;
    }

    void ChangeEveryRecord() {
        ChangeCoinsAndWarehouse();
        local->rankedTierData.score ^= 1;
        local->facilityData.serverLevel ^= 1;
        local->collectionDataList.collectionDataList.resize(
            local->collectionDataList.collectionDataList.size() ^ 1);
        local->taskDataList.taskDataList.resize(local->taskDataList.taskDataList.size() ^ 1);
        for (auto* slot :
             {&storage->helmetSlot, &storage->armorSlot, &storage->cuishSlot, &storage->backpackSlot})
            if (*slot) (*slot)->equipmentValue ^= 1;
        for (const auto& grid : {storage->backpackItemGridEntity, storage->safeBoxItemGridEntity,
                                 storage->weaponItemGridEntity, storage->bulletCarrierItemGridEntity})
            grid->cellMap.resize(grid->cellMap.size() ^ 1);
        if (!local->mailDataList.mailDataList.empty()) local->mailDataList.mailDataList[0]->endTime ^= 1;
    }

    void Restart() {
        storage.reset();
        local.reset();
        local = std::make_unique<LocalStorage>();
        storage = std::make_unique<GameDataStorage>();
        local->Awake();
        storage->Awake();
    }
};

FullProfile& Profile() {
    static FullProfile profile;
    return profile;
}

// The usual case: a purchase or a sale changed the coins and the warehouse since the last save.
void BM_SaveAllData(benchmark::State& state) {
    FullProfile& profile = Profile();
    for (auto _ : state) {
        state.PauseTiming();
        profile.ChangeCoinsAndWarehouse();
        state.ResumeTiming();
        benchmark::DoNotOptimize(profile.local->SaveAllData());
    }
    state.counters["warehouseItems"] = profile.warehouseItems;
}
BENCHMARK(BM_SaveAllData)->Unit(benchmark::kMillisecond);

// Every one of the twelve files changed: the worst case, bound by one flush per file.
void BM_SaveAllDataEveryFileChanged(benchmark::State& state) {
    FullProfile& profile = Profile();
    for (auto _ : state) {
        state.PauseTiming();
        profile.ChangeEveryRecord();
        state.ResumeTiming();
        benchmark::DoNotOptimize(profile.local->SaveAllData());
    }
}
BENCHMARK(BM_SaveAllDataEveryFileChanged)->Unit(benchmark::kMillisecond);

void BM_LoadAllDataThenDoInit(benchmark::State& state) {
    FullProfile& profile = Profile();
    for (auto _ : state) {
        state.PauseTiming();
        profile.Restart();
        state.ResumeTiming();
        profile.local->LoadAllDataThenDoInit();
    }
    state.counters["warehouseItems"] =
        static_cast<double>(profile.storage->warehouseItemGridEntity->itemStoreDatas.size());
}
BENCHMARK(BM_LoadAllDataThenDoInit)->Unit(benchmark::kMillisecond);

}  // namespace
