// Cost of writing and reading a full profile: a warehouse of 1,000 items plus every other record.
// Targets: SaveAllData under 20 ms, LoadAllDataThenDoInit under 30 ms and within 3 times BM_LoadFloor
// (the same files deciphered and parsed); beside BM_SaveFloor (the same
// bytes enciphered, written to a temp file, fsync'd and renamed, with no serialising), every file
// changed within 1.3 times its floor and the usual two-file save within 1.5 times. The floor leaves
// out the folder fsync a durable rename needs; BM_SaveFloorWithFolderSync adds it, as a second floor
// to read the transaction's own cost against. All write to one folder on disk (under the build
// folder, not a memory file system).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Save/LocalStorage.h"
#include "Save/MainPlayerEquipmentData.h"
#include "Save/SaveFileIO.h"
#include "Services/DataConfigManager.h"
#include "Tools/Encryption/AesEncryption.h"
#include "Tools/Schema/RecordCodec.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonDom.h"
#include "engine/io/JsonText.h"
#include "support/ServiceFixture.h"

namespace {

struct FullProfile {
    std::string folder;
    ServiceFixture services;
    std::unique_ptr<DataConfigManager> config;
    std::unique_ptr<LocalStorage> local;
    std::unique_ptr<GameDataStorage> storage;
    int warehouseItems = 0;

    FullProfile() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // fsync costs nothing on a memory file system, so the folder lies beside the program.
        std::string pattern = (std::filesystem::current_path() / "raid-save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        engine::DataFolder::SetRoot(folder);
        config = std::make_unique<DataConfigManager>();
        config->LoadAllDataConfig();
        services.Put(config);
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
        services.Put(local);
        services.PutAs<SavedInventory>(storage.get());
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

// The compact texts of the records, made once: what the floor writes on every run.
std::vector<std::pair<std::string, std::string>> SavedTexts(bool isEveryFile) {
    FullProfile& profile = Profile();
    auto* storage = profile.storage.get();
    std::vector<std::pair<std::string, std::string>> texts{
        {LocalStorage::basicInformationFileName, RecordCodec::Text(profile.local->basicInformation)},
        {LocalStorage::warehouseItemGridEntityFileName,
         RecordCodec::Text(*storage->warehouseItemGridEntity)}};
    if (!isEveryFile) return texts;
    MainPlayerEquipmentData slots;
    slots.helmetSlot = storage->helmetSlot ? *storage->helmetSlot : EquipmentSlot();
    slots.armorSlot = storage->armorSlot ? *storage->armorSlot : EquipmentSlot();
    slots.cuishSlot = storage->cuishSlot ? *storage->cuishSlot : EquipmentSlot();
    slots.backpackSlot = storage->backpackSlot ? *storage->backpackSlot : EquipmentSlot();
    texts.emplace_back(LocalStorage::rankedTierDataFileName,
                       RecordCodec::Text(profile.local->rankedTierData));
    texts.emplace_back(LocalStorage::facilityDataFileName, RecordCodec::Text(profile.local->facilityData));
    texts.emplace_back(LocalStorage::collectionDataListFileName,
                       RecordCodec::Text(profile.local->collectionDataList));
    texts.emplace_back(LocalStorage::mainPlayerEquipmentDataFileName, RecordCodec::Text(slots));
    texts.emplace_back(LocalStorage::backpackItemGridEntityFileName,
                       RecordCodec::Text(*storage->backpackItemGridEntity));
    texts.emplace_back(LocalStorage::safeBoxItemGridEntityFileName,
                       RecordCodec::Text(*storage->safeBoxItemGridEntity));
    texts.emplace_back(LocalStorage::weaponItemGridEntityFileName,
                       RecordCodec::Text(*storage->weaponItemGridEntity));
    texts.emplace_back(LocalStorage::bulletCarrierItemGridEntityFileName,
                       RecordCodec::Text(*storage->bulletCarrierItemGridEntity));
    texts.emplace_back(LocalStorage::taskDataListFileName, RecordCodec::Text(profile.local->taskDataList));
    texts.emplace_back(LocalStorage::mailDataListFileName, RecordCodec::Text(profile.local->mailDataList));
    return texts;
}

// The floor: encipher, write to a temp file, fsync and rename, per file, with nothing else. The cipher
// text goes into one buffer kept across runs, as the save's writer keeps its own: fresh pages for a few
// hundred kilobytes are no part of the work. With `isFolderSynced`, one fsync of the folder follows the
// renames: without it a power loss may undo them, so every durable save pays it at least once.
void SaveFloor(benchmark::State& state, bool isEveryFile, bool isFolderSynced) {
    auto texts = SavedTexts(isEveryFile);
    std::string cipherText;
    const std::string& root = engine::DataFolder::Root();
    for (auto _ : state) {
        for (const auto& [name, text] : texts) {
            AesEncryption::EncryptInto(text, cipherText);
            std::string path = engine::DataFolder::PathOf(name) + ".floor";
            std::string tmp = path + ".tmp";
            int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            benchmark::DoNotOptimize(::write(fd, cipherText.data(), cipherText.size()));
            ::fsync(fd);
            ::close(fd);
            ::rename(tmp.c_str(), path.c_str());
        }
        if (isFolderSynced) {
            int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(fd);
            ::close(fd);
        }
    }
}

void BM_SaveFloor(benchmark::State& state) {
    SaveFloor(state, false, false);
}
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond);

void BM_SaveFloorEveryFile(benchmark::State& state) {
    SaveFloor(state, true, false);
}
BENCHMARK(BM_SaveFloorEveryFile)->Unit(benchmark::kMillisecond);

// The second floor: the first plus the folder fsync that makes the renames durable.
void BM_SaveFloorWithFolderSync(benchmark::State& state) {
    SaveFloor(state, false, true);
}
BENCHMARK(BM_SaveFloorWithFolderSync)->Unit(benchmark::kMillisecond);

void BM_SaveFloorEveryFileWithFolderSync(benchmark::State& state) {
    SaveFloor(state, true, true);
}
BENCHMARK(BM_SaveFloorEveryFileWithFolderSync)->Unit(benchmark::kMillisecond);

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

// Every save file of a profile.
const char* const savedFileNames[] = {LocalStorage::basicInformationFileName,
                                      LocalStorage::rankedTierDataFileName,
                                      LocalStorage::facilityDataFileName,
                                      LocalStorage::collectionDataListFileName,
                                      LocalStorage::mainPlayerEquipmentDataFileName,
                                      LocalStorage::warehouseItemGridEntityFileName,
                                      LocalStorage::backpackItemGridEntityFileName,
                                      LocalStorage::safeBoxItemGridEntityFileName,
                                      LocalStorage::weaponItemGridEntityFileName,
                                      LocalStorage::bulletCarrierItemGridEntityFileName,
                                      LocalStorage::taskDataListFileName,
                                      LocalStorage::settingDataFileName,
                                      LocalStorage::mailDataListFileName,
                                      LocalStorage::playerDataPoolFileName};

// The floor of the load: every save file of the same profile read, deciphered and parsed into a JSON
// tree, with no checks and no records made. Target: BM_LoadAllDataThenDoInit within 3 times this.
void BM_LoadFloor(benchmark::State& state) {
    FullProfile& profile = Profile();
    (void)profile;
    for (auto _ : state) {
        for (const char* name : savedFileNames) {
            auto text = engine::DataFolder::ReadText(name);
            if (!text) continue;
            auto json = engine::JsonText::Parse(AesEncryption::Decrypt(*text));
            benchmark::DoNotOptimize(json);
        }
    }
}
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond);

// The same with the flat tree the load reads its records from (nlohmann's tree is built only for a
// text the flat one refuses).
void BM_LoadFloorFlatTree(benchmark::State& state) {
    FullProfile& profile = Profile();
    (void)profile;
    for (auto _ : state) {
        for (const char* name : savedFileNames) {
            auto text = engine::DataFolder::ReadText(name);
            if (!text) continue;
            auto dom = engine::JsonDom::Parse(AesEncryption::Decrypt(*text), engine::JsonText::maxDepth);
            benchmark::DoNotOptimize(dom);
        }
    }
}
BENCHMARK(BM_LoadFloorFlatTree)->Unit(benchmark::kMillisecond);

}  // namespace
