// Owner of the player records and of every save file: the start-up load, single and full saves, the
// daily login reward, level-ups that resize grids, rank values and the cloud archive file.
#include "Save/LocalStorage.h"

#include <ctime>
#include <exception>
#include <vector>

#include "Inventory/GameDataStorage.h"
#include "Inventory/InventoryGameContext.h"
#include "Inventory/InventoryView.h"
#include "Save/MainPlayerEquipmentData.h"
#include "Save/RecordFingerprint.h"
#include "Save/SaveFileIO.h"
#include "Services/DataConfigManager.h"
#include "Tools/Encryption/AesEncryption.h"
#include "Tools/Util/NumberFormat.h"
#include "Tools/Util/TimeHelper.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileTransaction.h"
#include "engine/io/JsonText.h"
#include "engine/io/Prefs.h"

namespace {

std::shared_ptr<EquipmentSlot> CopySlot(const EquipmentSlot& slot) {
    return std::make_shared<EquipmentSlot>(slot);
}

EquipmentSlot SlotOrEmpty(const std::shared_ptr<EquipmentSlot>& slot) {
    return slot ? *slot : EquipmentSlot();
}

MainPlayerEquipmentData CurrentSlots(const GameDataStorage* storage) {
    MainPlayerEquipmentData data;
    if (!storage) return data;
    data.helmetSlot = SlotOrEmpty(storage->helmetSlot);
    data.armorSlot = SlotOrEmpty(storage->armorSlot);
    data.cuishSlot = SlotOrEmpty(storage->cuishSlot);
    data.backpackSlot = SlotOrEmpty(storage->backpackSlot);
    return data;
}

GameDataStorage* Inventory() {
    return GameDataStorage::Instance();
}

// The archive writes an absent nested record as a record of default values instead of null.
void FillAbsentRecords(nlohmann::json& value) {
    if (value.is_array()) {
        for (auto& element : value) FillAbsentRecords(element);
        return;
    }
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "itemEntityData" && it.value().is_null())
            it.value() = ItemEntityData();
        else
            FillAbsentRecords(it.value());
    }
}

// An amount above its maximum (the table's, when a content update lowered it) is cut back, with a
// warning: a content change must never discard a save.
void ClampState(ItemEntityData& state, const char* where) {
    auto fresh = ItemEntityData::GetItemOriginalEntityData(state.itemId);
    int tableMax = fresh ? fresh->maxDurability : 0;
    if (tableMax > 0 && state.maxDurability > tableMax) {
        engine::Log::Warning("物品 " + std::to_string(state.itemId) + "（" + where + "）的最大耐久 " +
                             std::to_string(state.maxDurability) + " 超过表中的 " + std::to_string(tableMax) +
                             "，已改为 " + std::to_string(tableMax));
        state.maxDurability = tableMax;
    }
    if (state.maxDurability > 0 && state.durability > state.maxDurability) {
        engine::Log::Warning("物品 " + std::to_string(state.itemId) + "（" + where + "）的耐久 " +
                             std::to_string(state.durability) + " 超过最大值，已改为 " +
                             std::to_string(state.maxDurability));
        state.durability = state.maxDurability;
    }
}

void ClampToTables(GameDataStorage& storage, MailDataList& mail) {
    const std::pair<const char*, std::shared_ptr<ItemGridEntity>> grids[] = {
        {"warehouseItemGridEntity", storage.warehouseItemGridEntity},
        {"backpackItemGridEntity", storage.backpackItemGridEntity},
        {"safeBoxItemGridEntity", storage.safeBoxItemGridEntity},
        {"weaponItemGridEntity", storage.weaponItemGridEntity},
        {"bulletCarrierItemGridEntity", storage.bulletCarrierItemGridEntity}};
    for (const auto& [name, grid] : grids)
        if (grid)
            for (const auto& item : grid->itemStoreDatas)
                if (item && item->itemEntityData) ClampState(*item->itemEntityData, name);
    for (const auto& entry : mail.mailDataList)
        if (entry && entry->itemEntityData) ClampState(*entry->itemEntityData, "mailDataList");
    for (const auto* slot :
         {&storage.helmetSlot, &storage.armorSlot, &storage.cuishSlot, &storage.backpackSlot})
        if (*slot && (*slot)->maxEquipmentValue > 0 && (*slot)->equipmentValue > (*slot)->maxEquipmentValue) {
            engine::Log::Warning("穿戴中的装备 " + std::to_string((*slot)->equipmentId) +
                                 " 的耐久超过最大值，已改为 " + std::to_string((*slot)->maxEquipmentValue));
            (*slot)->equipmentValue = (*slot)->maxEquipmentValue;
        }
}

constexpr int maxArchiveGridWidth = 32;
constexpr int maxArchiveGridHeight = 4096;

}  // namespace

// ---- reading ----

template <class T>
bool LocalStorage::ReadFile(const char* fileName, T& target, const T& defaultRecord) {
    const nlohmann::json defaultJson = defaultRecord;
    T parsed = defaultRecord;
    auto accept = [&](const nlohmann::json& json, std::string& error) {
        if (!SaveFileIO::IsShapeOf(json, defaultJson)) return false;
        // A number that does not fit its field would wrap silently in the record.
        if (!SaveFileIO::CheckValues(json, error)) return false;
        parsed = T();
        json.get_to(parsed);
        return true;
    };
    PendingRead read;
    read.fileName = fileName;
    read.result = SaveFileIO::ReadRecord(fileName, accept);
    bool isClean = true;
    switch (read.result.status) {
        case SaveReadStatus::loaded:
        case SaveReadStatus::recovered:
            target = std::move(parsed);
            isClean = read.result.status == SaveReadStatus::loaded;
            break;
        case SaveReadStatus::missing:
        case SaveReadStatus::empty:
            target = defaultRecord;
            break;
        case SaveReadStatus::broken:
        case SaveReadStatus::unreadable:
            target = defaultRecord;
            isClean = false;
            break;
    }
    read.replacementText = SaveFileIO::ToCompactText(nlohmann::json(target));
    read.print = RecordFingerprint::Of(target);
    pendingReads.push_back(std::move(read));
    if (!isLoadBatch) {
        SettleRead(pendingReads.back());
        pendingReads.clear();
    }
    return isClean;
}

void LocalStorage::SettleRead(PendingRead& read) {
    switch (read.result.status) {
        case SaveReadStatus::loaded:
            lastWrittenPrint[read.fileName] = read.print;
            break;
        case SaveReadStatus::recovered:
        case SaveReadStatus::broken:
            // The damaged file leaves only after its replacement is on disk.
            if (SaveFileIO::Settle(read.fileName, read.result, read.replacementText))
                lastWrittenPrint[read.fileName] = read.print;
            break;
        case SaveReadStatus::missing:
        case SaveReadStatus::empty:
        case SaveReadStatus::unreadable:
            break;
    }
}

void LocalStorage::LoadBasicInformation() {
    BasicInformation defaultRecord;
    defaultRecord.playerLevel = 1;
    defaultRecord.silverCoin = newProfileSilverCoin;
    ReadFile(basicInformationFileName, basicInformation, defaultRecord);
}

void LocalStorage::LoadRankedTierData() {
    ReadFile(rankedTierDataFileName, rankedTierData, RankedTierData());
}

void LocalStorage::LoadFacilityData() {
    ReadFile(facilityDataFileName, facilityData, FacilityData());
}

void LocalStorage::LoadCollectionDataList() {
    ReadFile(collectionDataListFileName, collectionDataList, CollectionDataList());
}

void LocalStorage::LoadMainPlayerEquipomentData() {
    MainPlayerEquipmentData data;
    ReadFile(mainPlayerEquipmentDataFileName, data, MainPlayerEquipmentData());
    if (auto* storage = Inventory()) {
        storage->helmetSlot = CopySlot(data.helmetSlot);
        storage->armorSlot = CopySlot(data.armorSlot);
        storage->cuishSlot = CopySlot(data.cuishSlot);
        storage->backpackSlot = CopySlot(data.backpackSlot);
    }
}

namespace {

template <class Load>
void LoadGrid(std::shared_ptr<ItemGridEntity>& field, int width, int height, Load load) {
    ItemGridEntity grid;
    load(grid, ItemGridEntity(width, height));
    field = std::make_shared<ItemGridEntity>(std::move(grid));
}

}  // namespace

void LocalStorage::LoadWarehouseItemGridEntity() {
    if (auto* storage = Inventory())
        LoadGrid(storage->warehouseItemGridEntity, 5, 10, [&](ItemGridEntity& grid, const ItemGridEntity& d) {
            ReadFile(warehouseItemGridEntityFileName, grid, d);
        });
}

void LocalStorage::LoadBackpackItemGridEntity() {
    if (auto* storage = Inventory())
        LoadGrid(storage->backpackItemGridEntity, 5, 5, [&](ItemGridEntity& grid, const ItemGridEntity& d) {
            ReadFile(backpackItemGridEntityFileName, grid, d);
        });
}

void LocalStorage::LoadSaveBoxItemGridEntity() {
    if (auto* storage = Inventory())
        LoadGrid(storage->safeBoxItemGridEntity, 3, 4, [&](ItemGridEntity& grid, const ItemGridEntity& d) {
            ReadFile(safeBoxItemGridEntityFileName, grid, d);
        });
}

void LocalStorage::LoadWeaponItemGridEntity() {
    if (auto* storage = Inventory())
        LoadGrid(storage->weaponItemGridEntity, 5, 4, [&](ItemGridEntity& grid, const ItemGridEntity& d) {
            ReadFile(weaponItemGridEntityFileName, grid, d);
        });
}

void LocalStorage::LoadBulletCarrierItemGridEntity() {
    if (auto* storage = Inventory())
        LoadGrid(storage->bulletCarrierItemGridEntity, 5, 1,
                 [&](ItemGridEntity& grid, const ItemGridEntity& d) {
                     ReadFile(bulletCarrierItemGridEntityFileName, grid, d);
                 });
}

void LocalStorage::LoadTaskDataList() {
    ReadFile(taskDataListFileName, taskDataList, TaskDataList());
}

void LocalStorage::LoadSettingData() {
    ReadFile(settingDataFileName, settingData, SettingData());
}

void LocalStorage::LoadMailDataList() {
    ReadFile(mailDataListFileName, mailDataList, MailDataList());
}

void LocalStorage::LoadPlayerDataPool() {
    PlayerDataPool pool;
    ReadFile(playerDataPoolFileName, pool, PlayerDataPool());
    if (auto* storage = Inventory())
        storage->playerDataPool = std::make_shared<PlayerDataPool>(std::move(pool));
}

void LocalStorage::LoadAllData() {
    SaveFileIO::TakeDamagedFiles();
    startRefusal.clear();
    if (!engine::DataFolder::Lock()) {
        startRefusal = "数据文件夹正被另一个游戏进程使用：" + engine::DataFolder::Root() +
                       "。请先关闭另一个游戏再启动。";
        engine::Log::Error(startRefusal);
        return;
    }
    // A save cut off after its commit is completed before any file is read.
    engine::FileTransaction::Recover();

    // Every file is read before any is changed: the start may still be refused below.
    isLoadBatch = true;
    pendingReads.clear();
    LoadBasicInformation();
    LoadRankedTierData();
    LoadFacilityData();
    LoadCollectionDataList();
    LoadMainPlayerEquipomentData();
    LoadWarehouseItemGridEntity();
    LoadBackpackItemGridEntity();
    LoadSaveBoxItemGridEntity();
    LoadWeaponItemGridEntity();
    LoadBulletCarrierItemGridEntity();
    LoadTaskDataList();
    LoadSettingData();
    LoadMailDataList();
    LoadPlayerDataPool();
    isLoadBatch = false;
    std::vector<PendingRead> reads;
    reads.swap(pendingReads);

    size_t present = 0;
    size_t deciphered = 0;
    for (const auto& read : reads) {
        if (read.result.status == SaveReadStatus::unreadable) {
            startRefusal = "无法读取存档文件 " + engine::DataFolder::PathOf(read.fileName) + "（" +
                           read.result.error + "），游戏无法启动。请检查该文件的权限。";
            engine::Log::Error(startRefusal);
            return;
        }
        if (read.result.isPresent) ++present;
        if (read.result.isDeciphered) ++deciphered;
    }
    if (present > 0 && deciphered == 0) {
        // Treating them as damaged would replace the whole profile with a new one.
        startRefusal = "存档文件无法用当前的 saveCipherKey 解密（" + std::to_string(present) +
                       " 个文件），游戏无法启动。请在 settings.json 中设置与存档相同的 saveCipherKey。";
        engine::Log::Error(startRefusal);
        return;
    }
    for (auto& read : reads) SettleRead(read);

    std::vector<std::string> damaged = SaveFileIO::TakeDamagedFiles();
    if (damaged.empty()) return;
    std::string names;
    for (const auto& name : damaged)
        names += (names.empty() ? "" : "、") + name.substr(name.find_first_not_of('/'));
    damagedSaveNotice = "以下存档文件已损坏，已尽量从备份恢复：" + names;
    if (InventoryView::IsInstalled())
        InventoryView::Current().ShowNotice("存档损坏", TakeDamagedSaveNotice());
}

std::string LocalStorage::TakeDamagedSaveNotice() {
    std::string notice;
    notice.swap(damagedSaveNotice);
    return notice;
}

void LocalStorage::LoadAllDataThenDoInit() {
    LoadAllData();
    if (IsStartRefused()) return;
    auto* config = DataConfigManager::Instance();
    if (!config || config->itemConfigs.empty()) {
        // Without the item table every stored item would look unknown and be mailed away; the grids
        // stay as they were read until the tables are back.
        engine::Log::Error("物品表未加载，背包与仓库保持存档原样");
    } else if (auto* storage = Inventory()) {
        ClampToTables(*storage, mailDataList);
        storage->ReGenerateWarehouseItemGridEntity();
        storage->ReGenerateBackpackItemGridEntity();
        storage->ReGenerateSafeBoxItemGridEntity();
        storage->ReGenerateWeaponItemGridEntity();
        storage->ReGenerateBulletCarrierItemGridEntity();
    }
    InventoryGameContext::Current().ApplyRaidSettings(settingData);
    InventoryGameContext::Current().RefreshDropRateInfluence();
}

// ---- writing ----

void LocalStorage::RecordOf(std::string_view fileName, std::string& print, nlohmann::json* json) const {
    auto take = [&](const auto& record) {
        RecordFingerprint(print).Add(record);
        if (json) *json = record;
    };
    auto grid = [&](const std::shared_ptr<ItemGridEntity>& field) {
        static const ItemGridEntity empty;
        take(field ? *field : empty);
    };
    const GameDataStorage* storage = Inventory();
    if (fileName == basicInformationFileName) return take(basicInformation);
    if (fileName == rankedTierDataFileName) return take(rankedTierData);
    if (fileName == facilityDataFileName) return take(facilityData);
    if (fileName == collectionDataListFileName) return take(collectionDataList);
    if (fileName == mainPlayerEquipmentDataFileName) return take(CurrentSlots(storage));
    if (fileName == taskDataListFileName) return take(taskDataList);
    if (fileName == settingDataFileName) return take(settingData);
    if (fileName == mailDataListFileName) return take(mailDataList);
    if (fileName == playerDataPoolFileName) {
        static const PlayerDataPool empty;
        return take(storage && storage->playerDataPool ? *storage->playerDataPool : empty);
    }
    if (!storage) return grid(nullptr);
    if (fileName == warehouseItemGridEntityFileName) return grid(storage->warehouseItemGridEntity);
    if (fileName == backpackItemGridEntityFileName) return grid(storage->backpackItemGridEntity);
    if (fileName == safeBoxItemGridEntityFileName) return grid(storage->safeBoxItemGridEntity);
    if (fileName == weaponItemGridEntityFileName) return grid(storage->weaponItemGridEntity);
    if (fileName == bulletCarrierItemGridEntityFileName) return grid(storage->bulletCarrierItemGridEntity);
}

const ItemGridEntity* LocalStorage::GridOf(std::string_view fileName) const {
    static const ItemGridEntity empty;
    const GameDataStorage* storage = Inventory();
    auto take = [&](const std::shared_ptr<ItemGridEntity>& grid) { return grid ? grid.get() : &empty; };
    if (fileName == warehouseItemGridEntityFileName)
        return storage ? take(storage->warehouseItemGridEntity) : &empty;
    if (fileName == backpackItemGridEntityFileName)
        return storage ? take(storage->backpackItemGridEntity) : &empty;
    if (fileName == safeBoxItemGridEntityFileName)
        return storage ? take(storage->safeBoxItemGridEntity) : &empty;
    if (fileName == weaponItemGridEntityFileName)
        return storage ? take(storage->weaponItemGridEntity) : &empty;
    if (fileName == bulletCarrierItemGridEntityFileName)
        return storage ? take(storage->bulletCarrierItemGridEntity) : &empty;
    return nullptr;
}

bool LocalStorage::WriteFiles(std::initializer_list<const char*> fileNames) {
    if (IsStartRefused()) {
        engine::Log::Error("存档未写入：" + startRefusal);
        return false;
    }
    transaction.Clear();
    size_t changed = 0;
    for (const char* fileName : fileNames) {
        RecordOf(fileName, print, nullptr);
        // An unchanged record is already on disk; rewriting it would only cost a flush and age its .bak.
        auto it = lastWrittenPrint.find(fileName);
        if (it != lastWrittenPrint.end() && it->second == print && engine::DataFolder::Exists(fileName))
            continue;
        if (const ItemGridEntity* grid = GridOf(fileName)) {
            SaveFileIO::GridToCompactText(*grid, plainText);
        } else {
            nlohmann::json json;
            RecordOf(fileName, print, &json);
            SaveFileIO::ToCompactText(json, plainText);
        }
        AesEncryption::EncryptInto(plainText, transaction.Add(fileName));
        if (changed == changedPrints.size()) changedPrints.emplace_back();
        changedPrints[changed].first = fileName;
        // Swapped, not copied: each buffer goes round between the scratch, the pending and the kept copy.
        changedPrints[changed++].second.swap(print);
    }
    if (!transaction.Commit()) {
        engine::Log::Error("存档写入失败，磁盘上仍是上一次的存档");
        // The files may hold either copy now; compare with nothing so the next save writes them all.
        for (size_t i = 0; i < changed; ++i) lastWrittenPrint.erase(changedPrints[i].first);
        return false;
    }
    for (size_t i = 0; i < changed; ++i) {
        auto it = lastWrittenPrint.find(changedPrints[i].first);
        if (it == lastWrittenPrint.end()) it = lastWrittenPrint.emplace(changedPrints[i].first, "").first;
        it->second.swap(changedPrints[i].second);
    }
    return true;
}

bool LocalStorage::SaveBasicInformation() {
    // A sale, repair or bill paid in the menus changed coins and grids together; a restart must never
    // see the new balance beside the old grids.
    return WriteFiles({mainPlayerEquipmentDataFileName, warehouseItemGridEntityFileName,
                       backpackItemGridEntityFileName, safeBoxItemGridEntityFileName,
                       weaponItemGridEntityFileName, bulletCarrierItemGridEntityFileName,
                       mailDataListFileName, basicInformationFileName});
}

bool LocalStorage::SaveRankedTierData() {
    return WriteFiles({rankedTierDataFileName});
}

bool LocalStorage::SaveFacilityData() {
    return WriteFiles({facilityDataFileName});
}

bool LocalStorage::SaveCollectionDataList() {
    return WriteFiles({collectionDataListFileName});
}

bool LocalStorage::SaveMainPlayerEquipmentData() {
    return WriteFiles({mainPlayerEquipmentDataFileName});
}

bool LocalStorage::SaveWarehouseItemGridEntity() {
    return Inventory() && WriteFiles({warehouseItemGridEntityFileName});
}

bool LocalStorage::SaveBackpackItemGridEntity() {
    return Inventory() && WriteFiles({backpackItemGridEntityFileName});
}

bool LocalStorage::SaveSafeBoxItemGridEntity() {
    return Inventory() && WriteFiles({safeBoxItemGridEntityFileName});
}

bool LocalStorage::SaveWeaponItemGridEntity() {
    return Inventory() && WriteFiles({weaponItemGridEntityFileName});
}

bool LocalStorage::SaveBulletCarrierItemGridEntity() {
    return Inventory() && WriteFiles({bulletCarrierItemGridEntityFileName});
}

bool LocalStorage::SaveTaskDataList() {
    return WriteFiles({taskDataListFileName});
}

bool LocalStorage::SaveSettingData() {
    return WriteFiles({settingDataFileName});
}

bool LocalStorage::SaveMailDataList() {
    return WriteFiles({mailDataListFileName});
}

bool LocalStorage::SavePlayerDataPool() {
    return WriteFiles({playerDataPoolFileName});
}

bool LocalStorage::SaveAllData() {
    // One transaction: a crash leaves either the whole old save or the whole new one.
    return WriteFiles({basicInformationFileName, rankedTierDataFileName, facilityDataFileName,
                       collectionDataListFileName, mainPlayerEquipmentDataFileName,
                       warehouseItemGridEntityFileName, backpackItemGridEntityFileName,
                       safeBoxItemGridEntityFileName, weaponItemGridEntityFileName,
                       bulletCarrierItemGridEntityFileName, taskDataListFileName, mailDataListFileName});
}

// ---- daily reward, levels, ranks ----

std::string LocalStorage::DateText(int64_t milliseconds) {
    std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d", &local);
    return text;
}

void LocalStorage::CheckDailyReward() {
    CheckDailyReward(TimeHelper::Get13bitTime());
}

void LocalStorage::CheckDailyReward(int64_t nowMilliseconds) {
    std::string today = DateText(nowMilliseconds);
    // Only the calendar date counts; a missing or unreadable value is the earliest date.
    std::string stored = engine::Prefs::GetString(lastGetRewardDateKey, "");
    if (stored.substr(0, today.size()) == today) return;
    int reward = collectionDataList.GetTotalDailySilverCoinCount();
    if (reward > 0) {
        basicInformation.AddSilverCoin(reward);
        InventoryView::Current().ShowUpTip("每日登录奖励" + NumberFormat::NumberToDigitBit(reward, 1) +
                                           "砂砂币");
        SaveBasicInformation();
    }
    engine::Prefs::SetString(lastGetRewardDateKey, today);
    engine::Prefs::Save();
}

void LocalStorage::AddPlayerExp(int addExp) {
    if (basicInformation.AddPlayerExp(addExp)) RefreshAllItemGridEntity();
}

void LocalStorage::RefreshAllItemGridEntity() {
    auto* storage = Inventory();
    if (!storage) return;
    try {
        storage->ReGenerateSafeBoxItemGridEntity();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("保险箱重建失败: ") + e.what());
    }
    try {
        storage->ReGenerateWarehouseItemGridEntity();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("仓库重建失败: ") + e.what());
    }
}

void LocalStorage::LevelUpFacility(FacilityType facilityType) {
    int level = facilityData.GetFacilityLevel(facilityType);
    if (facilityType == FacilityType::none || level <= 0) return;
    if (level >= FacilityData::GetFacilityLevelLimit(facilityType)) return;
    auto* storage = Inventory();
    switch (facilityType) {
        case FacilityType::server:
            ++facilityData.serverLevel;
            break;
        case FacilityType::recruitmentOffice:
            ++facilityData.recruitmentOfficeLevel;
            break;
        case FacilityType::security:
            ++facilityData.securityLevel;
            break;
        case FacilityType::medical:
            ++facilityData.medicalLevel;
            break;
        case FacilityType::bulletCarrier:
            ++facilityData.bulletCarrierLevel;
            if (storage) storage->ReGenerateBulletCarrierItemGridEntity();
            break;
        case FacilityType::fitnessArea:
            ++facilityData.fitnessAreaLevel;
            InventoryGameContext::Current().RefreshFitnessAreaMoveSpeed();
            break;
        case FacilityType::workbench:
            ++facilityData.workbenchLevel;
            if (storage) storage->ReGenerateWeaponItemGridEntity();
            break;
        case FacilityType::oceanHeartExhibition:
            ++facilityData.oceanHeartExhibitionLevel;
            InventoryGameContext::Current().RefreshDropRateInfluence();
            break;
        case FacilityType::secretHardDiskExhibition:
            ++facilityData.secretHardDiskExhibitionLevel;
            InventoryGameContext::Current().RefreshDropRateInfluence();
            break;
        default:
            break;
    }
}

int LocalStorage::GetRankRecord(RankType rankType) const {
    switch (rankType) {
        case RankType::level:
            return basicInformation.playerLevel;
        case RankType::tier:
            return RankedTierData::GetTierTotalScore(rankedTierData.tier, rankedTierData.level,
                                                     rankedTierData.score);
        case RankType::collection:
            return collectionDataList.GetTotalCollectionLevel();
        default:
            return 0;
    }
}

// ---- cloud archive ----

bool LocalStorage::PackCloudArchiveData() {
    auto* storage = Inventory();
    CloudArchiveData archive;
    archive.basicInformation = std::make_shared<BasicInformation>(basicInformation);
    archive.rankedTierData = std::make_shared<RankedTierData>(rankedTierData);
    archive.facilityData = std::make_shared<FacilityData>(facilityData);
    archive.collectionDataList = std::make_shared<CollectionDataList>(collectionDataList);
    archive.mainPlayerEquipmentData = std::make_shared<MainPlayerEquipmentData>(CurrentSlots(storage));
    if (storage) {
        archive.warehouseItemGridEntity = storage->warehouseItemGridEntity;
        archive.backpackItemGridEntity = storage->backpackItemGridEntity;
        archive.safeBoxItemGridEntity = storage->safeBoxItemGridEntity;
        archive.weaponItemGridEntity = storage->weaponItemGridEntity;
        archive.bulletCarrierItemGridEntity = storage->bulletCarrierItemGridEntity;
    }
    archive.taskDataList = std::make_shared<TaskDataList>(taskDataList);
    archive.mailDataList = std::make_shared<MailDataList>(mailDataList);
    cloudArchiveData = archive;

    nlohmann::json json = archive;
    FillAbsentRecords(json);
    if (engine::DataFolder::WriteText(cloudArchiveDataFileName, SaveFileIO::ToIndentedText(json)))
        return true;
    engine::Log::Error("云存档文件写入失败");
    return false;
}

bool LocalStorage::IsArchiveValid(const CloudArchiveData& archive, std::string& reason) {
    if (!archive.basicInformation || !archive.rankedTierData || !archive.facilityData ||
        !archive.collectionDataList || !archive.mainPlayerEquipmentData || !archive.warehouseItemGridEntity ||
        !archive.backpackItemGridEntity || !archive.safeBoxItemGridEntity || !archive.weaponItemGridEntity ||
        !archive.bulletCarrierItemGridEntity || !archive.taskDataList || !archive.mailDataList) {
        reason = "a record is missing";
        return false;
    }
    auto* config = DataConfigManager::Instance();
    if (!config) {
        reason = "no item table";
        return false;
    }
    for (const auto* grid : {archive.warehouseItemGridEntity.get(), archive.backpackItemGridEntity.get(),
                             archive.safeBoxItemGridEntity.get(), archive.weaponItemGridEntity.get(),
                             archive.bulletCarrierItemGridEntity.get()}) {
        if (grid->widthCellCount < 0 || grid->widthCellCount > maxArchiveGridWidth ||
            grid->heightCellCount < 0 || grid->heightCellCount > maxArchiveGridHeight) {
            reason = "grid size out of bounds";
            return false;
        }
        // Every item must lie inside its grid on cells of its own, which placing it on a fresh grid proves.
        ItemGridEntity probe(grid->widthCellCount, grid->heightCellCount);
        for (const auto& item : grid->itemStoreDatas) {
            if (!item || !config->GetItemConfig(item->itemId)) {
                reason = "unknown item id";
                return false;
            }
            if (!probe.AddItem(item->itemId, item->isRotate, Vector2Int(item->indexX, item->indexY),
                               std::make_shared<ItemEntityData>(item->itemId), false)) {
                reason = "item outside its grid or on another item";
                return false;
            }
        }
    }
    const MainPlayerEquipmentData& slots = *archive.mainPlayerEquipmentData;
    for (const EquipmentSlot* slot :
         {&slots.helmetSlot, &slots.armorSlot, &slots.cuishSlot, &slots.backpackSlot})
        if (slot->equipmentType != EquipmentType::none && !slot->IsValidData()) {
            reason = "unknown worn piece";
            return false;
        }
    for (const auto& mail : archive.mailDataList->mailDataList)
        if (!mail || (mail->mailType == MailType::item && !config->GetItemConfig(mail->targetId))) {
            reason = "unknown mailed item";
            return false;
        }
    return true;
}

bool LocalStorage::UnPackCloudArchiveData() {
    auto text = engine::DataFolder::ReadText(cloudArchiveDataFileName);
    if (!text) return false;
    CloudArchiveData archive;
    try {
        std::string error;
        auto json = engine::JsonText::Parse(*text, &error);
        if (!json || !json->is_object() || !SaveFileIO::CheckValues(*json, error)) {
            engine::Log::Error("云存档无法读取: " + (error.empty() ? std::string("not an object") : error));
            return false;
        }
        json->get_to(archive);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("云存档无法读取: ") + e.what());
        return false;
    }
    std::string reason;
    if (!IsArchiveValid(archive, reason)) {
        engine::Log::Error("云存档无效，未作任何修改: " + reason);
        return false;
    }
    cloudArchiveData = archive;

    basicInformation = *archive.basicInformation;
    rankedTierData = *archive.rankedTierData;
    facilityData = *archive.facilityData;
    collectionDataList = *archive.collectionDataList;
    taskDataList = *archive.taskDataList;
    mailDataList = *archive.mailDataList;
    if (auto* storage = Inventory()) {
        const MainPlayerEquipmentData& slots = *archive.mainPlayerEquipmentData;
        storage->helmetSlot = CopySlot(slots.helmetSlot);
        storage->armorSlot = CopySlot(slots.armorSlot);
        storage->cuishSlot = CopySlot(slots.cuishSlot);
        storage->backpackSlot = CopySlot(slots.backpackSlot);
        auto take = [](const std::shared_ptr<ItemGridEntity>& grid) {
            auto copy = std::make_shared<ItemGridEntity>(*grid);
            copy->ReGenerateCellMap();
            return copy;
        };
        storage->warehouseItemGridEntity = take(archive.warehouseItemGridEntity);
        storage->backpackItemGridEntity = take(archive.backpackItemGridEntity);
        storage->safeBoxItemGridEntity = take(archive.safeBoxItemGridEntity);
        storage->weaponItemGridEntity = take(archive.weaponItemGridEntity);
        storage->bulletCarrierItemGridEntity = take(archive.bulletCarrierItemGridEntity);
        storage->ReGenerateWarehouseItemGridEntity();
        storage->ReGenerateBackpackItemGridEntity();
        storage->ReGenerateSafeBoxItemGridEntity();
        storage->ReGenerateWeaponItemGridEntity();
        storage->ReGenerateBulletCarrierItemGridEntity();
    }
    bool isSaved = SaveAllData();
    if (!isSaved) engine::Log::Error("云存档已读取，但部分存档文件未能写入");
    InventoryGameContext::Current().RefreshDropRateInfluence();
    InventoryGameContext::Current().RefreshFitnessAreaMoveSpeed();
    return true;
}

// ---- dump-state ----

nlohmann::json LocalStorage::GetRecordJson(std::string_view recordName) const {
    if (recordName == "BasicInformation") return nlohmann::json(basicInformation);
    if (recordName == "RankedTierData") return nlohmann::json(rankedTierData);
    if (recordName == "FacilityData") return nlohmann::json(facilityData);
    if (recordName == "CollectionDataList") return nlohmann::json(collectionDataList);
    if (recordName == "MailDataList") return nlohmann::json(mailDataList);
    if (recordName == "TaskDataList") return nlohmann::json(taskDataList);
    if (recordName == "SettingData") return nlohmann::json(settingData);
    if (recordName == "MainPlayerEquipmentData") return nlohmann::json(CurrentSlots(Inventory()));
    return nullptr;
}
