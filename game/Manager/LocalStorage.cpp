// Owner of the player records and of every save file: the start-up load, single and full saves, the
// daily login reward, level-ups that resize grids, rank values and the cloud archive file.
#include "Manager/LocalStorage.h"

#include <ctime>
#include <exception>
#include <vector>

#include "Manager/DataConfigManager.h"
#include "Manager/GameDataStorage.h"
#include "Manager/InventoryHooks.h"
#include "Manager/MainPlayerEquipmentData.h"
#include "Manager/SaveFileIO.h"
#include "Tools/Util/NumberFormat.h"
#include "Tools/Util/TimeHelper.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"

namespace {

// Gives the storage a slot object of its own, so later changes to the worn piece never reach the
// loaded record or the archive it was copied from.
std::shared_ptr<EquipmentSlot> CopySlot(const EquipmentSlot& slot) {
    return std::make_shared<EquipmentSlot>(slot);
}

// The storage may hold a null slot; the record keeps its four slots by value, so null is turned
// into a default slot here.
EquipmentSlot SlotOrEmpty(const std::shared_ptr<EquipmentSlot>& slot) {
    return slot ? *slot : EquipmentSlot();
}

// Takes a snapshot by value of the four worn slots, for saving, for the archive and for the state
// dump. With a null storage the record comes back with default slots, so callers need no check of
// their own.
MainPlayerEquipmentData CurrentSlots(const GameDataStorage* storage) {
    MainPlayerEquipmentData data;
    if (!storage) return data;
    data.helmetSlot = SlotOrEmpty(storage->helmetSlot);
    data.armorSlot = SlotOrEmpty(storage->armorSlot);
    data.cuishSlot = SlotOrEmpty(storage->cuishSlot);
    data.backpackSlot = SlotOrEmpty(storage->backpackSlot);
    return data;
}

// A grid that was never created is written as a default grid rather than as JSON null, which keeps
// the file an ordinary grid record.
nlohmann::json GridJson(const std::shared_ptr<ItemGridEntity>& grid) {
    return grid ? nlohmann::json(*grid) : nlohmann::json(ItemGridEntity());
}

// Can be null while the storage component does not exist, so the result has to be checked before
// it is dereferenced.
GameDataStorage* Inventory() {
    return GameDataStorage::Instance();
}

// The archive writes an absent nested record as a record of default values instead of null.
void FillAbsentRecords(nlohmann::json& value) {
    // Walks the whole tree in place. Arrays and objects are descended into, and scalars and nulls
    // end the recursion.
    if (value.is_array()) {
        for (auto& element : value) FillAbsentRecords(element);
        return;
    }
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Just this one key is filled; a null under another name stays null. Assigning to the
        // value leaves the object's keys as they are, so the iterator remains valid.
        if (it.key() == "itemEntityData" && it.value().is_null())
            it.value() = ItemEntityData();
        else
            FillAbsentRecords(it.value());
    }
}

// Upper bounds for a grid read from an archive, both inclusive. They cap the test grid built in
// IsArchiveValid at 32 x 4096 = 131072 cells, whatever numbers the file holds.
constexpr int maxArchiveGridWidth = 32;
constexpr int maxArchiveGridHeight = 4096;

}  // namespace

// ---- reading ----

template <class T>
bool LocalStorage::ReadFile(const char* fileName, T& target, const T& defaultRecord) {
    // The default record serves twice: its JSON is the shape a file has to match, and its values
    // become the target when nothing usable is on disk.
    const nlohmann::json defaultJson = defaultRecord;
    T parsed = defaultRecord;
    // Handed to ReadRecord as the test of a candidate text. The shape is checked before
    // conversion, and parsed restarts from T() so that fields of an earlier candidate or of the
    // default record cannot mix into this one.
    auto accept = [&](const nlohmann::json& json) {
        if (!SaveFileIO::IsShapeOf(json, defaultJson)) return false;
        parsed = T();
        json.get_to(parsed);
        return true;
    };
    SaveReadResult result = SaveFileIO::ReadRecord(fileName, accept);
    switch (result.status) {
        case SaveReadStatus::loaded:
            target = std::move(parsed);
            // Remembering the text as WriteFile would format it lets a later save of the unchanged
            // record skip the disk.
            lastWrittenText[fileName] = SaveFileIO::ToCompactText(result.json);
            return true;
        case SaveReadStatus::recovered:
            // Leaves the switch instead of returning, so that the recovered record reaches the
            // write below, as the broken case does with the default.
            target = std::move(parsed);
            break;
        case SaveReadStatus::missing:
        case SaveReadStatus::empty:
            // A first start is not damage: the default is used, nothing is written yet, and the
            // result is true.
            target = defaultRecord;
            return true;
        case SaveReadStatus::broken:
            target = defaultRecord;
            break;
    }
    // The damaged file was moved aside: write what was recovered so the next start finds it.
    WriteFile(fileName, nlohmann::json(target));
    // False means the main file was damaged, even though the target now holds a usable record and
    // a new file was attempted.
    return false;
}

void LocalStorage::LoadBasicInformation() {
    // A new profile starts at level 1 with the starting coins. The same record is used when the
    // file is empty or beyond recovery.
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
    // Read into a local record first, because the live slots belong to the storage. Without a
    // storage the file is still read, but its content is dropped.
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
    // Reads into a local grid and then replaces the field with a new object, so a pointer taken to
    // the old grid before the load no longer refers to the live one. Width and height shape just
    // the default grid; a saved grid brings its own size.
    ItemGridEntity grid;
    load(grid, ItemGridEntity(width, height));
    field = std::make_shared<ItemGridEntity>(std::move(grid));
}

}  // namespace

void LocalStorage::LoadWarehouseItemGridEntity() {
    // A profile without a saved warehouse starts with 5 x 10 = 50 cells. With no storage the file
    // is not touched at all; the other four grid loads follow the same pattern with their own
    // default sizes.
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
    // The pool lives in the storage, so it is read into a local and moved into a new shared
    // object.
    PlayerDataPool pool;
    ReadFile(playerDataPoolFileName, pool, PlayerDataPool());
    if (auto* storage = Inventory())
        storage->playerDataPool = std::make_shared<PlayerDataPool>(std::move(pool));
}

void LocalStorage::LoadAllData() {
    // The result is dropped on purpose: names gathered before this load are discarded, and the
    // call at the end then reports the files of this load.
    SaveFileIO::TakeDamagedFiles();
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

    // Collected once after the last file, so the player gets a single notice for the whole load
    // instead of one for each file.
    std::vector<std::string> damaged = SaveFileIO::TakeDamagedFiles();
    if (damaged.empty()) return;
    std::string names;
    // Leading slashes are cut and the names joined, so "/a.json" and "/b.json" read as
    // "a.json、b.json".
    for (const auto& name : damaged)
        names += (names.empty() ? "" : "、") + name.substr(name.find_first_not_of('/'));
    damagedSaveNotice = "以下存档文件已损坏，已尽量从备份恢复：" + names;
    // The text is taken, and so cleared, just when a hook is there to show it. Otherwise it stays
    // in damagedSaveNotice until somebody calls TakeDamagedSaveNotice.
    if (const auto& hook = InventoryHooks::Get().showNotice) hook("存档损坏", TakeDamagedSaveNotice());
}

std::string LocalStorage::TakeDamagedSaveNotice() {
    std::string notice;
    // The swap leaves the member empty, so one notice is handed out once and a second call returns
    // an empty text.
    notice.swap(damagedSaveNotice);
    return notice;
}

void LocalStorage::LoadAllDataThenDoInit() {
    // Every record has to be in memory before the grids are rebuilt: a rebuild can mail items
    // away, and the mail list is read after the grids. Rebuilding earlier would let that read
    // overwrite the new mails.
    LoadAllData();
    auto* config = DataConfigManager::Instance();
    if (!config || config->itemConfigs.empty()) {
        // Without the item table every stored item would look unknown and be mailed away; the grids
        // stay as they were read until the tables are back.
        engine::Log::Error("物品表未加载，背包与仓库保持存档原样");
    } else if (auto* storage = Inventory()) {
        storage->ReGenerateWarehouseItemGridEntity();
        storage->ReGenerateBackpackItemGridEntity();
        storage->ReGenerateSafeBoxItemGridEntity();
        storage->ReGenerateWeaponItemGridEntity();
        storage->ReGenerateBulletCarrierItemGridEntity();
    }
    const InventoryHooks& hooks = InventoryHooks::Get();
    // Runs after the load, since the hook is given the settings just read.
    if (hooks.applyRaidSettings) hooks.applyRaidSettings(settingData);
    InventoryHooks::Call(hooks.refreshDropRateInfluence);
}

// ---- writing ----

bool LocalStorage::WriteFile(const char* fileName, const nlohmann::json& record) {
    // The comparison is made on the serialized text, so a change in any saved field counts and no
    // record needs a dirty flag.
    std::string text = SaveFileIO::ToCompactText(record);
    // An unchanged record is already on disk; rewriting it would only cost a flush and age its .bak.
    auto it = lastWrittenText.find(fileName);
    // The file must also still exist; if it was removed or moved aside, the record is written
    // again even though its text did not change.
    if (it != lastWrittenText.end() && it->second == text && engine::DataFolder::Exists(fileName))
        return true;
    // On failure the remembered text stays the old one, so the next save of this record tries
    // again instead of taking it for written.
    if (!SaveFileIO::WriteText(fileName, text)) return false;
    lastWrittenText[fileName] = std::move(text);
    return true;
}

bool LocalStorage::WriteCoupledInventoryFiles() {
    auto* storage = Inventory();
    // Without a storage there are no live grids or slots to keep in step, which counts as success.
    if (!storage) return true;
    // These records exchange items with each other: a piece can go from a grid to a worn slot, to
    // another grid or into the mail. Saving just one side could lose or double it after a restart.
    // All the JSON is built before the first write, so the files describe one moment.
    const std::vector<std::pair<const char*, nlohmann::json>> files{
        {mainPlayerEquipmentDataFileName, CurrentSlots(storage)},
        {warehouseItemGridEntityFileName, GridJson(storage->warehouseItemGridEntity)},
        {backpackItemGridEntityFileName, GridJson(storage->backpackItemGridEntity)},
        {safeBoxItemGridEntityFileName, GridJson(storage->safeBoxItemGridEntity)},
        {weaponItemGridEntityFileName, GridJson(storage->weaponItemGridEntity)},
        {bulletCarrierItemGridEntityFileName, GridJson(storage->bulletCarrierItemGridEntity)},
        {mailDataListFileName, mailDataList},
    };
    bool isOk = true;
    // WriteFile stands left of && so that it runs for each file; with the operands swapped, the
    // first failure would skip the rest.
    for (const auto& [name, json] : files) isOk = WriteFile(name, json) && isOk;
    return isOk;
}

bool LocalStorage::SaveBasicInformation() {
    // A sale, repair or bill paid in the menus changed coins and grids together; a restart must never
    // see the new balance beside the old grids.
    bool isOk = WriteCoupledInventoryFiles();
    // The balance goes last, after the items it paid for. It is written even if one of the other
    // files failed, and the result is true just when all of them succeeded.
    return WriteFile(basicInformationFileName, basicInformation) && isOk;
}

bool LocalStorage::SaveRankedTierData() {
    return WriteFile(rankedTierDataFileName, rankedTierData);
}

bool LocalStorage::SaveFacilityData() {
    return WriteFile(facilityDataFileName, facilityData);
}

bool LocalStorage::SaveCollectionDataList() {
    return WriteFile(collectionDataListFileName, collectionDataList);
}

bool LocalStorage::SaveMainPlayerEquipmentData() {
    // Saves the slots alone. After a move between a slot and a grid, the matching grid has to be
    // saved too.
    return WriteFile(mainPlayerEquipmentDataFileName, CurrentSlots(Inventory()));
}

bool LocalStorage::SaveWarehouseItemGridEntity() {
    auto* storage = Inventory();
    // With no storage nothing is written and the result is false, so the existing file keeps its
    // content. The other grid saves behave the same way.
    return storage && WriteFile(warehouseItemGridEntityFileName, GridJson(storage->warehouseItemGridEntity));
}

bool LocalStorage::SaveBackpackItemGridEntity() {
    auto* storage = Inventory();
    return storage && WriteFile(backpackItemGridEntityFileName, GridJson(storage->backpackItemGridEntity));
}

bool LocalStorage::SaveSafeBoxItemGridEntity() {
    auto* storage = Inventory();
    return storage && WriteFile(safeBoxItemGridEntityFileName, GridJson(storage->safeBoxItemGridEntity));
}

bool LocalStorage::SaveWeaponItemGridEntity() {
    auto* storage = Inventory();
    return storage && WriteFile(weaponItemGridEntityFileName, GridJson(storage->weaponItemGridEntity));
}

bool LocalStorage::SaveBulletCarrierItemGridEntity() {
    auto* storage = Inventory();
    return storage &&
           WriteFile(bulletCarrierItemGridEntityFileName, GridJson(storage->bulletCarrierItemGridEntity));
}

bool LocalStorage::SaveTaskDataList() {
    return WriteFile(taskDataListFileName, taskDataList);
}

bool LocalStorage::SaveSettingData() {
    return WriteFile(settingDataFileName, settingData);
}

bool LocalStorage::SaveMailDataList() {
    return WriteFile(mailDataListFileName, mailDataList);
}

bool LocalStorage::SavePlayerDataPool() {
    auto* storage = Inventory();
    PlayerDataPool empty;
    // The pool pointer may be null; an empty pool is written in its place so that the file stays a
    // readable record.
    return WriteFile(playerDataPoolFileName, storage && storage->playerDataPool
                                                 ? nlohmann::json(*storage->playerDataPool)
                                                 : nlohmann::json(empty));
}

bool LocalStorage::SaveAllData() {
    // Written directly, because SaveBasicInformation would first serialize and check the coupled
    // files that are saved one by one below. The records covered here are the twelve that a cloud
    // archive replaces; the settings and the player data pool have their own saves.
    bool isOk = WriteFile(basicInformationFileName, basicInformation);
    // The save stands before && isOk throughout, so one failed file does not stop the others.
    isOk = SaveRankedTierData() && isOk;
    isOk = SaveFacilityData() && isOk;
    isOk = SaveCollectionDataList() && isOk;
    isOk = SaveMainPlayerEquipmentData() && isOk;
    isOk = SaveWarehouseItemGridEntity() && isOk;
    isOk = SaveBackpackItemGridEntity() && isOk;
    isOk = SaveSafeBoxItemGridEntity() && isOk;
    isOk = SaveWeaponItemGridEntity() && isOk;
    isOk = SaveBulletCarrierItemGridEntity() && isOk;
    isOk = SaveTaskDataList() && isOk;
    isOk = SaveMailDataList() && isOk;
    return isOk;
}

// ---- daily reward, levels, ranks ----

std::string LocalStorage::DateText(int64_t milliseconds) {
    // The division drops the milliseconds, since time_t counts whole seconds.
    std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local{};
    // Uses the device's time zone, so the reward day changes at local midnight. The _r form fills
    // the caller's struct instead of a shared static one.
    localtime_r(&seconds, &local);
    // A date with a four-digit year takes 10 characters plus the terminator, which fits in 16.
    char text[16] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d", &local);
    return text;
}

void LocalStorage::CheckDailyReward() {
    // Splitting off the clock lets the rule below be run with any chosen time.
    CheckDailyReward(TimeHelper::Get13bitTime());
}

void LocalStorage::CheckDailyReward(int64_t nowMilliseconds) {
    std::string today = DateText(nowMilliseconds);
    // Only the calendar date counts; a missing or unreadable value is the earliest date.
    std::string stored = engine::Prefs::GetString(lastGetRewardDateKey, "");
    // Compares just the first 10 characters, so a stored value with a time of day after the date
    // still matches. An empty value is shorter than that, never equals today and therefore leads
    // to the reward.
    if (stored.substr(0, today.size()) == today) return;
    int reward = collectionDataList.GetTotalDailySilverCoinCount();
    // With a total of zero there is no tip and no save, but the day is still marked below. A
    // collectible gained later that day thus pays from the next day on.
    if (reward > 0) {
        basicInformation.AddSilverCoin(reward);
        InventoryHooks::Get().ShowUpTip("每日登录奖励" + NumberFormat::NumberToDigitBit(reward, 1) +
                                        "砂砂币");
        // The coins are saved before the day is marked. If the program stops between the two, the
        // reward can be paid again at the next start rather than be lost.
        SaveBasicInformation();
    }
    engine::Prefs::SetString(lastGetRewardDateKey, today);
    engine::Prefs::Save();
}

void LocalStorage::AddPlayerExp(int addExp) {
    // The rebuild is costly and needed just when the call reports true, so ordinary experience
    // gains leave the grids alone.
    if (basicInformation.AddPlayerExp(addExp)) RefreshAllItemGridEntity();
}

void LocalStorage::RefreshAllItemGridEntity() {
    auto* storage = Inventory();
    if (!storage) return;
    // Each grid has its own try block, so a failure with the safe box is logged and the warehouse
    // is still rebuilt. Despite the method's name, the backpack, weapon and bullet carrier grids
    // are not touched.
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
    // Facilities without a positive level cannot be raised from here; the call then returns
    // without a change.
    if (facilityType == FacilityType::none || level <= 0) return;
    // At the limit nothing happens. With a limit of 5, level 4 still goes to 5 and a further call
    // does nothing.
    if (level >= FacilityData::GetFacilityLevelLimit(facilityType)) return;
    const InventoryHooks& hooks = InventoryHooks::Get();
    auto* storage = Inventory();
    // In each case the level goes up before a grid is rebuilt or a hook runs, so code that reads
    // the level there sees the new value. Nothing is saved here; the caller has to save the
    // facility record and any grid that changed.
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
            InventoryHooks::Call(hooks.refreshFitnessAreaMoveSpeed);
            break;
        case FacilityType::workbench:
            ++facilityData.workbenchLevel;
            if (storage) storage->ReGenerateWeaponItemGridEntity();
            break;
        case FacilityType::oceanHeartExhibition:
            ++facilityData.oceanHeartExhibitionLevel;
            InventoryHooks::Call(hooks.refreshDropRateInfluence);
            break;
        case FacilityType::secretHardDiskExhibition:
            ++facilityData.secretHardDiskExhibitionLevel;
            InventoryHooks::Call(hooks.refreshDropRateInfluence);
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
            // Tier, level and score are folded into a single number so that players can be ordered
            // by one value.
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
    // The plain records are copied, so later play does not alter the archive's versions of them.
    archive.basicInformation = std::make_shared<BasicInformation>(basicInformation);
    archive.rankedTierData = std::make_shared<RankedTierData>(rankedTierData);
    archive.facilityData = std::make_shared<FacilityData>(facilityData);
    archive.collectionDataList = std::make_shared<CollectionDataList>(collectionDataList);
    archive.mainPlayerEquipmentData = std::make_shared<MainPlayerEquipmentData>(CurrentSlots(storage));
    if (storage) {
        // The grids are shared with the storage, not copied. The archive's grids therefore keep
        // following the live ones, and the JSON below is what fixes their state at this moment.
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
    // Has to run on the finished JSON and before the write, because it replaces nulls in the tree
    // and not in the live items.
    FillAbsentRecords(json);
    // Goes straight to the data folder, so the archive takes no part in the unchanged-text check
    // that WriteFile makes for the ordinary saves.
    if (engine::DataFolder::WriteText(cloudArchiveDataFileName, SaveFileIO::ToIndentedText(json)))
        return true;
    engine::Log::Error("云存档文件写入失败");
    return false;
}

bool LocalStorage::IsArchiveValid(const CloudArchiveData& archive, std::string& reason) {
    // Each pointer is dereferenced further down or by the unpacking, so a single missing record
    // refuses the whole archive. The reason is filled in just when the result is false.
    if (!archive.basicInformation || !archive.rankedTierData || !archive.facilityData ||
        !archive.collectionDataList || !archive.mainPlayerEquipmentData || !archive.warehouseItemGridEntity ||
        !archive.backpackItemGridEntity || !archive.safeBoxItemGridEntity || !archive.weaponItemGridEntity ||
        !archive.bulletCarrierItemGridEntity || !archive.taskDataList || !archive.mailDataList) {
        reason = "a record is missing";
        return false;
    }
    // Item ids can be judged only against the item table, so without it the archive is refused
    // rather than accepted unchecked.
    auto* config = DataConfigManager::Instance();
    if (!config) {
        reason = "no item table";
        return false;
    }
    for (const auto* grid : {archive.warehouseItemGridEntity.get(), archive.backpackItemGridEntity.get(),
                             archive.safeBoxItemGridEntity.get(), archive.weaponItemGridEntity.get(),
                             archive.bulletCarrierItemGridEntity.get()}) {
        // Has to come before the probe, whose size is taken from these numbers. Zero is allowed
        // and passes as long as the grid holds no items.
        if (grid->widthCellCount < 0 || grid->widthCellCount > maxArchiveGridWidth ||
            grid->heightCellCount < 0 || grid->heightCellCount > maxArchiveGridHeight) {
            reason = "grid size out of bounds";
            return false;
        }
        // Every item must lie inside its grid on cells of its own, which placing it on a fresh grid proves.
        ItemGridEntity probe(grid->widthCellCount, grid->heightCellCount);
        for (const auto& item : grid->itemStoreDatas) {
            // The item must exist in the table before it can be placed, so the id is checked ahead
            // of AddItem.
            if (!item || !config->GetItemConfig(item->itemId)) {
                reason = "unknown item id";
                return false;
            }
            // The probe fills up item by item. If two items both cover cell (1, 1), the first is
            // accepted and the second makes AddItem return false. A fresh data object is passed
            // in, so the archive's own items stay unchanged.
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
    // Everything is parsed into this local first. A missing file, malformed text or a wrong field
    // type ends the call before any live record has changed.
    CloudArchiveData archive;
    try {
        nlohmann::json json = nlohmann::json::parse(*text);
        if (!json.is_object()) return false;
        json.get_to(archive);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("云存档无法读取: ") + e.what());
        return false;
    }
    std::string reason;
    // The last point at which the archive can be refused; below it the records are replaced one
    // after another, with no way back.
    if (!IsArchiveValid(archive, reason)) {
        engine::Log::Error("云存档无效，未作任何修改: " + reason);
        return false;
    }
    cloudArchiveData = archive;

    // The plain records come before the grids, so that the rebuilds below meet the restored levels
    // and any item they mail away lands in the restored mail list. The settings and the player
    // data pool keep their present values.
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
        // Copies each grid so that the storage and cloudArchiveData do not share one, and rebuilds
        // the copy's cell map before the storage starts using it.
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
        // Runs once all five grids are in place, as after a normal load, and before the save, so
        // that the files receive the rebuilt grids.
        storage->ReGenerateWarehouseItemGridEntity();
        storage->ReGenerateBackpackItemGridEntity();
        storage->ReGenerateSafeBoxItemGridEntity();
        storage->ReGenerateWeaponItemGridEntity();
        storage->ReGenerateBulletCarrierItemGridEntity();
    }
    bool isSaved = SaveAllData();
    // A failed write is just logged and the result stays true, because the records in memory have
    // already been replaced.
    if (!isSaved) engine::Log::Error("云存档已读取，但部分存档文件未能写入");
    const InventoryHooks& hooks = InventoryHooks::Get();
    // Both hooks refresh values that depend on the restored records, the same ones LevelUpFacility
    // calls after a level-up.
    InventoryHooks::Call(hooks.refreshDropRateInfluence);
    InventoryHooks::Call(hooks.refreshFitnessAreaMoveSpeed);
    return true;
}

// ---- dump-state ----

nlohmann::json LocalStorage::GetRecordJson(std::string_view recordName) const {
    // Names must match exactly, including case. The slots are read from the live storage, the
    // other records from this object's fields.
    if (recordName == "BasicInformation") return nlohmann::json(basicInformation);
    if (recordName == "RankedTierData") return nlohmann::json(rankedTierData);
    if (recordName == "FacilityData") return nlohmann::json(facilityData);
    if (recordName == "CollectionDataList") return nlohmann::json(collectionDataList);
    if (recordName == "MailDataList") return nlohmann::json(mailDataList);
    if (recordName == "TaskDataList") return nlohmann::json(taskDataList);
    if (recordName == "SettingData") return nlohmann::json(settingData);
    if (recordName == "MainPlayerEquipmentData") return nlohmann::json(CurrentSlots(Inventory()));
    // Becomes JSON null, which tells the caller that the name is not one of those above.
    return nullptr;
}
