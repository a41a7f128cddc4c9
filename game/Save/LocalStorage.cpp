// Owner of the player records and of every save file: the start-up load, single and full saves, the
// daily login reward, level-ups that resize grids, rank values and the cloud archive file.
#include "Save/LocalStorage.h"

#include <ctime>
#include <exception>
#include <vector>

#include "Grid/ItemGridEntityLimits.h"
#include "Save/MainPlayerEquipmentData.h"
#include "Save/SaveEvents.h"
#include "Save/SaveFileIO.h"
#include "Save/SavedInventory.h"
#include "Services/DataConfigManager.h"
#include "Services/PlayerPrompt.h"
#include "Tools/Encryption/AesEncryption.h"
#include "Tools/Schema/RecordCodec.h"
#include "Tools/Util/NumberFormat.h"
#include "Tools/Util/TimeHelper.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileTransaction.h"
#include "engine/io/JsonText.h"
#include "engine/io/Prefs.h"

namespace {

// Makes a separate slot object, so the inventory and the record it was filled from do not share
// one.
std::shared_ptr<EquipmentSlot> CopySlot(const EquipmentSlot& slot) {
    return std::make_shared<EquipmentSlot>(slot);
}

// Looked up afresh at each use, and it may be null: reading, saving and levelling up all have a
// path that works without an inventory.
SavedInventory* Inventory() {
    return SavedInventory::Instance();
}

constexpr EquipmentType wornSlots[] = {EquipmentType::helmet, EquipmentType::armor, EquipmentType::cuish,
                                       EquipmentType::backpack};
struct SavedGridName {
    ItemStoreArea area;
    const char* name;
};
// Drives both the clamping and the rebuilds after a load or an archive, so a grid left out here
// would get neither. The name serves only as the place shown in warnings.
constexpr SavedGridName savedGrids[] = {{ItemStoreArea::warehouseArea, "warehouseItemGridEntity"},
                                        {ItemStoreArea::backpackArea, "backpackItemGridEntity"},
                                        {ItemStoreArea::safeBoxArea, "safeBoxItemGridEntity"},
                                        {ItemStoreArea::weaponArea, "weaponItemGridEntity"},
                                        {ItemStoreArea::bulletCarrierArea, "bulletCarrierItemGridEntity"}};

// The const_cast is there because SavedSlot is called on a non-const inventory; the slot is only
// copied. A missing inventory or slot gives a default one, so callers need no null check.
EquipmentSlot SlotOrEmpty(const SavedInventory* inventory, EquipmentType type) {
    auto* slot = inventory ? const_cast<SavedInventory*>(inventory)->SavedSlot(type) : nullptr;
    return slot && *slot ? **slot : EquipmentSlot();
}

// The worn slots live in the inventory, so their record is put together on demand. It holds
// copies: changing it does not change what is worn.
MainPlayerEquipmentData CurrentSlots(const SavedInventory* inventory) {
    MainPlayerEquipmentData data;
    data.helmetSlot = SlotOrEmpty(inventory, EquipmentType::helmet);
    data.armorSlot = SlotOrEmpty(inventory, EquipmentType::armor);
    data.cuishSlot = SlotOrEmpty(inventory, EquipmentType::cuish);
    data.backpackSlot = SlotOrEmpty(inventory, EquipmentType::backpack);
    return data;
}

// The reverse of CurrentSlots. It replaces the pointers instead of overwriting the slots, so a
// holder of an old shared pointer keeps the old slot unchanged.
void TakeSlots(SavedInventory& inventory, const MainPlayerEquipmentData& slots) {
    *inventory.SavedSlot(EquipmentType::helmet) = CopySlot(slots.helmetSlot);
    *inventory.SavedSlot(EquipmentType::armor) = CopySlot(slots.armorSlot);
    *inventory.SavedSlot(EquipmentType::cuish) = CopySlot(slots.cuishSlot);
    *inventory.SavedSlot(EquipmentType::backpack) = CopySlot(slots.backpackSlot);
}

// An amount above its maximum (the table's, when a content update lowered it) is cut back, with a
// warning: a content change must never discard a save.
void ClampState(ItemEntityData& state, const char* where) {
    // With no original data, or a maximum of 0, the cut to the table is skipped and only the
    // state's own maximum counts.
    auto fresh = ItemEntityData::GetItemOriginalEntityData(state.itemId);
    int tableMax = fresh ? fresh->maxDurability : 0;
    // The maximum is cut before the amount, as the amount is then measured against it. With 90 of
    // 100 and a table maximum of 80, this gives 80 of 80; the other order would leave 90 of 80.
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

// Covers the three places an amount is stored: grid items, mailed items and worn slots. Only
// memory changes here; the files follow with the next save that includes them.
void ClampToTables(SavedInventory& inventory, MailDataList& mail) {
    for (const auto& [area, name] : savedGrids)
        if (const auto& grid = *inventory.SavedGrid(area))
            for (const auto& item : grid->itemStoreDatas)
                if (item && item->itemEntityData) ClampState(*item->itemEntityData, name);
    for (const auto& entry : mail.mailDataList)
        if (entry && entry->itemEntityData) ClampState(*entry->itemEntityData, "mailDataList");
    // A worn slot is measured against the maximum it carries itself, not against the item table,
    // and a maximum of 0 or less leaves its amount alone.
    for (EquipmentType type : wornSlots)
        if (auto& slot = *inventory.SavedSlot(type);
            slot && slot->maxEquipmentValue > 0 && slot->equipmentValue > slot->maxEquipmentValue) {
            engine::Log::Warning("穿戴中的装备 " + std::to_string(slot->equipmentId) +
                                 " 的耐久超过最大值，已改为 " + std::to_string(slot->maxEquipmentValue));
            slot->equipmentValue = slot->maxEquipmentValue;
        }
}

}  // namespace

// ---- the saved files ----

// Where each record lives, by file. The record kinds describe themselves (RecordSchema); this table
// adds the file, the default a new profile starts from, and the owner that holds the record.
const std::vector<LocalStorage::SavedFile>& LocalStorage::SavedFiles() {
    // `visit(storage, fn)` hands the record as it is now to fn; `take(storage, record)` puts a read one
    // in place.
    auto describe = [](const char* fileName, const char* recordName, bool isHeldByInventory,
                       auto defaultRecord, auto visit, auto take, bool isReadWithoutInventory = true) {
        using T = decltype(defaultRecord);
        SavedFile file{fileName, recordName, isHeldByInventory, {}, {}, {}};
        // These functions stay in a static list, so they capture their values by copy; a reference
        // to a local would dangle once SavedFiles returns. The file name is kept as a bare pointer
        // and must therefore outlive the list.
        file.read = [fileName, isReadWithoutInventory, defaultRecord, take](LocalStorage& storage) {
            // The grids' take writes through the inventory without a null check, so their files
            // are not even read when there is none.
            if (!isReadWithoutInventory && !Inventory()) return;
            T record;
            storage.ReadFile(fileName, record, defaultRecord);
            take(storage, std::move(record));
        };
        // Works in two modes: WriteFiles first asks for the print alone to see whether the record
        // changed, then passes a text buffer for the contents to be saved. Each visit must call
        // its function, or the print of the previous record would stay in the buffer and be taken
        // for this one.
        file.write = [visit](const LocalStorage& storage, std::string& print, std::string* text) {
            visit(storage, [&](const T& record) {
                RecordCodec::Print(record, print);
                if (text) RecordCodec::Text(record, *text);
            });
        };
        file.json = [visit](const LocalStorage& storage) {
            nlohmann::json json;
            visit(storage, [&](const T& record) { json = record; });
            return json;
        };
        return file;
    };
    // For records that are plain members of LocalStorage. The pointer to member is applied to the
    // storage handed in at call time, so the list is not tied to one instance.
    auto own = [&](const char* fileName, const char* recordName, auto member, auto defaultRecord) {
        using T = decltype(defaultRecord);
        return describe(
            fileName, recordName, false, defaultRecord,
            [member](const LocalStorage& storage, const auto& fn) { fn(storage.*member); },
            [member](LocalStorage& storage, T&& record) { storage.*member = std::move(record); });
    };
    // The width and height are those of the default grid, used when the file gives no usable one.
    // The null record name keeps the grids out of GetRecordJson.
    auto grid = [&](const char* fileName, ItemStoreArea area, int width, int height) {
        return describe(
            fileName, nullptr, true, ItemGridEntity(width, height),
            [area](const LocalStorage&, const auto& fn) {
                // Static, so that the function always has a real grid to refer to when the
                // inventory or its grid is missing.
                static const ItemGridEntity empty;
                auto* field = Inventory() ? Inventory()->SavedGrid(area) : nullptr;
                fn(field && *field ? **field : empty);
            },
            [area](LocalStorage&, ItemGridEntity&& record) {
                *Inventory()->SavedGrid(area) = std::make_shared<ItemGridEntity>(std::move(record));
            },
            false);
    };
    // Stands in for a file that is missing, empty, broken or unreadable. A file that is accepted
    // starts from a plain record instead, so the starting coins are not mixed into an existing
    // save.
    BasicInformation newProfile;
    newProfile.playerLevel = 1;
    newProfile.silverCoin = newProfileSilverCoin;

    // Built once, on the first call. Its order is also the order in which LoadAllData reads the
    // files.
    static const std::vector<SavedFile> files{
        own(basicInformationFileName, "BasicInformation", &LocalStorage::basicInformation, newProfile),
        own(rankedTierDataFileName, "RankedTierData", &LocalStorage::rankedTierData, RankedTierData()),
        own(facilityDataFileName, "FacilityData", &LocalStorage::facilityData, FacilityData()),
        own(collectionDataListFileName, "CollectionDataList", &LocalStorage::collectionDataList,
            CollectionDataList()),
        describe(
            mainPlayerEquipmentDataFileName, "MainPlayerEquipmentData", true, MainPlayerEquipmentData(),
            [](const LocalStorage&, const auto& fn) { fn(CurrentSlots(Inventory())); },
            [](LocalStorage&, MainPlayerEquipmentData&& slots) {
                // Unlike the grids, this file is read and settled even without an inventory; only
                // the taking is skipped then.
                if (auto* inventory = Inventory()) TakeSlots(*inventory, slots);
            }),
        grid(warehouseItemGridEntityFileName, ItemStoreArea::warehouseArea, 5, 10),
        grid(backpackItemGridEntityFileName, ItemStoreArea::backpackArea, 5, 5),
        grid(safeBoxItemGridEntityFileName, ItemStoreArea::safeBoxArea, 3, 4),
        grid(weaponItemGridEntityFileName, ItemStoreArea::weaponArea, 5, 4),
        grid(bulletCarrierItemGridEntityFileName, ItemStoreArea::bulletCarrierArea, 5, 1),
        own(taskDataListFileName, "TaskDataList", &LocalStorage::taskDataList, TaskDataList()),
        own(settingDataFileName, "SettingData", &LocalStorage::settingData, SettingData()),
        own(mailDataListFileName, "MailDataList", &LocalStorage::mailDataList, MailDataList()),
        describe(
            playerDataPoolFileName, nullptr, true, PlayerDataPool(),
            [](const LocalStorage&, const auto& fn) {
                static const PlayerDataPool empty;
                auto* inventory = Inventory();
                fn(inventory && inventory->SavedPlayerDataPool() ? *inventory->SavedPlayerDataPool() : empty);
            },
            [](LocalStorage&, PlayerDataPool&& pool) {
                if (auto* inventory = Inventory())
                    inventory->SavedPlayerDataPool() = std::make_shared<PlayerDataPool>(std::move(pool));
            }),
    };
    return files;
}

// Compares the characters, not the pointers, so any equal name finds its entry. An unknown name
// gives null, which Load and WriteFiles pass over.
const LocalStorage::SavedFile* LocalStorage::FindSavedFile(std::string_view fileName) {
    for (const SavedFile& file : SavedFiles())
        if (fileName == file.fileName) return &file;
    return nullptr;
}

// ---- reading ----

template <class T>
bool LocalStorage::ReadFile(const char* fileName, T& target, const T& defaultRecord) {
    T parsed = defaultRecord;
    // Written once for both trees the file may be read through.
    auto accept = [&](const auto& json, std::string& error) {
        // The shape is checked before the values, and both before anything is filled in, so a
        // rejected file leaves parsed as it was.
        if (!RecordCodec::IsShapeOf<T>(json)) return false;
        if (!RecordCodec::CheckValues<T>(json, error)) return false;
        // Starts again from a plain record, so a field that FromJson leaves untouched holds the
        // type's own default and not one from defaultRecord, such as the new profile's coins.
        parsed = T();
        RecordCodec::FromJson(json, parsed);
        return true;
    };
    PendingRead read;
    read.fileName = fileName;
    read.result = SaveFileIO::ReadRecord(fileName, accept);
    bool isClean = true;
    // The return value tells whether the file was in order: a missing or empty one counts as
    // clean, since a new profile has none, while a recovered, broken or unreadable one does not.
    // In each case target ends up with a usable record.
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
    // Only a file with nothing usable left is replaced by the text of its default record (a recovered
    // one is replaced by its .bak as it stands).
    if (read.result.status == SaveReadStatus::broken) RecordCodec::Text(target, read.replacementText);
    // Taken from the record as it now stands in memory, because that is what the next save will be
    // compared with.
    RecordCodec::Print(target, read.print);
    pendingReads.push_back(std::move(read));
    // Within LoadAllData the outcome only waits in pendingReads, as the start may still be
    // refused. A single read has nothing to wait for and is settled at once.
    if (!isLoadBatch) {
        SettleRead(pendingReads.back());
        pendingReads.clear();
    }
    return isClean;
}

void LocalStorage::SettleRead(PendingRead& read) {
    switch (read.result.status) {
        // The file already holds this record, so remembering its print lets the next save skip it
        // while nothing changes.
        case SaveReadStatus::loaded:
            lastWrittenPrint[read.fileName] = read.print;
            break;
        case SaveReadStatus::recovered:
        case SaveReadStatus::broken:
            // The damaged file leaves only after its replacement is on disk.
            if (SaveFileIO::Settle(read.fileName, read.result, read.replacementText))
                lastWrittenPrint[read.fileName] = read.print;
            break;
        // No print is kept, so the next save that includes this file writes it. Until then the
        // disk stays as it was found.
        case SaveReadStatus::missing:
        case SaveReadStatus::empty:
        case SaveReadStatus::unreadable:
            break;
    }
}

// Re-reads one record over the one in memory. An unknown name does nothing, and whether the file
// was clean is not reported.
void LocalStorage::Load(const char* fileName) {
    if (const SavedFile* file = FindSavedFile(fileName)) file->read(*this);
}

// Keeps a fixed order: lock the folder, finish an interrupted save, read everything, decide
// whether to refuse, and only then repair files. Either refusal after reading leaves the damaged
// files untouched, but memory may already hold default records, which is why WriteFiles refuses as
// well.
void LocalStorage::LoadAllData() {
    // The result is dropped on purpose: names left from earlier reads must not turn up in the
    // notice of this load.
    SaveFileIO::TakeDamagedFiles();
    startRefusal.clear();
    // The lock comes before Recover and the repairs, since both may change files that another
    // running game is using.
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
    for (const SavedFile& file : SavedFiles()) file.read(*this);
    isLoadBatch = false;
    // Moved out at once, so each of the returns below leaves pendingReads empty for later single
    // reads.
    std::vector<PendingRead> reads;
    reads.swap(pendingReads);

    size_t present = 0;
    size_t deciphered = 0;
    for (const auto& read : reads) {
        // One unreadable file is enough to refuse: its contents may be intact, and going on would
        // let a default record be saved over them.
        if (read.result.status == SaveReadStatus::unreadable) {
            startRefusal = "无法读取存档文件 " + engine::DataFolder::PathOf(read.fileName) + "（" +
                           read.result.error + "），游戏无法启动。请检查该文件的权限。";
            engine::Log::Error(startRefusal);
            return;
        }
        // The two counts tell a wrong key from damage. With 12 files present and none deciphered
        // the start is refused; with even one deciphered the key fits, and the others are handled
        // as damaged. A new profile has none present and passes.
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
    // The first point where repairs may touch the disk, as no refusal can follow.
    for (auto& read : reads) SettleRead(read);

    std::vector<std::string> damaged = SaveFileIO::TakeDamagedFiles();
    if (damaged.empty()) return;
    std::string names;
    for (const auto& name : damaged)
        names += (names.empty() ? "" : "、") + name.substr(name.find_first_not_of('/'));
    damagedSaveNotice = "以下存档文件已损坏，已尽量从备份恢复：" + names;
    // Until a screen is there to show it, the save keeps its notice.
    if (PlayerPrompt::Find()) PlayerPrompt::Notice("存档损坏", TakeDamagedSaveNotice());
}

// Hands the text over and empties the member, so the notice appears once; a second call returns an
// empty string.
std::string LocalStorage::TakeDamagedSaveNotice() {
    std::string notice;
    notice.swap(damagedSaveNotice);
    return notice;
}

// After a refused start nothing is clamped, rebuilt or announced. Otherwise the listeners are told
// last, once the grids are in their final state.
void LocalStorage::LoadAllDataThenDoInit() {
    LoadAllData();
    if (IsStartRefused()) return;
    auto* config = DataConfigManager::Instance();
    auto* inventory = Inventory();
    if (!config || config->itemConfigs.empty()) {
        // Without the item table every stored item would look unknown and be mailed away; the grids
        // stay as they were read until the tables are back.
        engine::Log::Error("物品表未加载，背包与仓库保持存档原样");
    } else if (inventory) {
        // Clamping comes first, so the rebuild works with amounts that are already corrected.
        ClampToTables(*inventory, mailDataList);
        for (const auto& [area, name] : savedGrids) inventory->ReGenerateSavedGrid(area);
    }
    if (inventory) {
        SaveEvents::Raise(&SaveEvents::settingsRead, settingData);
        SaveEvents::Raise(&SaveEvents::dropRateFacilitiesChanged);
    }
}

// ---- writing ----

bool LocalStorage::WriteFiles(std::initializer_list<const char*> fileNames) {
    // After a refusal memory may hold default records, and saving those would overwrite the
    // player's files.
    if (IsStartRefused()) {
        engine::Log::Error("存档未写入：" + startRefusal);
        return false;
    }
    transaction.Clear();
    size_t changed = 0;
    for (const char* fileName : fileNames) {
        const SavedFile* file = FindSavedFile(fileName);
        // The inventory's records are written only from the inventory: never empty ones in their place.
        if (!file || (file->isHeldByInventory && !Inventory())) continue;
        // Only the print is made at first, so an unchanged record costs neither its text nor the
        // encryption.
        file->write(*this, print, nullptr);
        // An unchanged record is already on disk; rewriting it would only cost a flush and age its .bak.
        auto it = lastWrittenPrint.find(fileName);
        // The file must also still exist: one deleted while the game runs is written again
        // although its record has not changed.
        if (it != lastWrittenPrint.end() && it->second == print && engine::DataFolder::Exists(fileName))
            continue;
        file->write(*this, print, &plainText);
        AesEncryption::EncryptInto(plainText, transaction.Add(fileName));
        // The list only grows, and changed tells how many entries belong to this call. After a
        // save of 12 files, a save of one uses entry 0, while entries 1 to 11 hold leftover
        // buffers that must not be read.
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
    // Done only after the commit: a print remembered earlier would make the next save skip a file
    // that was never written.
    for (size_t i = 0; i < changed; ++i) {
        auto it = lastWrittenPrint.find(changedPrints[i].first);
        if (it == lastWrittenPrint.end()) it = lastWrittenPrint.emplace(changedPrints[i].first, "").first;
        it->second.swap(changedPrints[i].second);
    }
    return true;
}

// Names eight files, but WriteFiles drops the unchanged ones: a sale that touched only the coins
// and the warehouse writes two.
bool LocalStorage::SaveBasicInformation() {
    // A sale, repair or bill paid in the menus changed coins and grids together; a restart must never
    // see the new balance beside the old grids.
    return WriteFiles({mainPlayerEquipmentDataFileName, warehouseItemGridEntityFileName,
                       backpackItemGridEntityFileName, safeBoxItemGridEntityFileName,
                       weaponItemGridEntityFileName, bulletCarrierItemGridEntityFileName,
                       mailDataListFileName, basicInformationFileName});
}

// The settings and the player data pool are not in this list, so a change to them needs a save of
// its own. UnPackCloudArchiveData relies on the result to decide whether to keep the new records.
bool LocalStorage::SaveAllData() {
    // One transaction: a crash leaves either the whole old save or the whole new one.
    return WriteFiles({basicInformationFileName, rankedTierDataFileName, facilityDataFileName,
                       collectionDataListFileName, mainPlayerEquipmentDataFileName,
                       warehouseItemGridEntityFileName, backpackItemGridEntityFileName,
                       safeBoxItemGridEntityFileName, weaponItemGridEntityFileName,
                       bulletCarrierItemGridEntityFileName, taskDataListFileName, mailDataListFileName});
}

// Checks the inventory itself because WriteFiles would pass over the grid without reporting a
// failure; here the caller learns that nothing was written.
bool LocalStorage::SaveGrid(const char* fileName) {
    return Inventory() && WriteFiles({fileName});
}

// ---- daily reward, levels, ranks ----

std::string LocalStorage::DateText(int64_t milliseconds) {
    // Whole seconds are enough for a date, so 1999 milliseconds become 1 second. The day is that
    // of the device's time zone and changes at local midnight.
    std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The date takes 10 characters and its terminating zero, which fits in 16.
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
    // Compares only as many characters as the date has, so a stored value with a time after the
    // date still matches.
    if (stored.substr(0, today.size()) == today) return;
    // A cabinet that pays nothing shows no tip and saves no coins, but the date is stored all the
    // same: a collection begun later today pays from the next day on.
    int reward = collectionDataList.GetTotalDailySilverCoinCount();
    if (reward > 0) {
        basicInformation.AddSilverCoin(reward);
        PlayerPrompt::Tip("每日登录奖励" + NumberFormat::NumberToDigitBit(reward, 1) + "砂砂币");
        // The coins are saved before the date is marked as paid, so a stop between the two cannot
        // cost the player the reward.
        SaveBasicInformation();
    }
    engine::Prefs::SetString(lastGetRewardDateKey, today);
    engine::Prefs::Save();
}

void LocalStorage::AddPlayerExp(int addExp) {
    // The rebuild is only needed when AddPlayerExp returns true; other gains leave the grids
    // alone.
    if (basicInformation.AddPlayerExp(addExp)) RefreshAllItemGridEntity();
}

// Rebuilds the safe box and the warehouse, not the other three grids. Each has its own try block,
// so a failure in the first is logged and does not keep the second from being rebuilt.
void LocalStorage::RefreshAllItemGridEntity() {
    auto* storage = Inventory();
    if (!storage) return;
    try {
        storage->ReGenerateSavedGrid(ItemStoreArea::safeBoxArea);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("保险箱重建失败: ") + e.what());
    }
    try {
        storage->ReGenerateSavedGrid(ItemStoreArea::warehouseArea);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("仓库重建失败: ") + e.what());
    }
}

// Raises the level and tells those affected, but checks no cost, takes no payment and writes no
// facility file itself. The caller has to test IsMeetFacilityLevelUpCondition, pay and save.
void LocalStorage::LevelUpFacility(FacilityType facilityType) {
    int level = facilityData.GetFacilityLevel(facilityType);
    // The record's schema allows a stored level of 0, and such a facility is not raised here.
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
            // The level rises before the rebuild, so anything that reads it during the rebuild
            // sees the new value. The same order holds for the workbench and for the events below.
            // Without an inventory the level still rises, and only the follow-up is skipped.
            ++facilityData.bulletCarrierLevel;
            if (storage) storage->ReGenerateSavedGrid(ItemStoreArea::bulletCarrierArea);
            break;
        case FacilityType::fitnessArea:
            ++facilityData.fitnessAreaLevel;
            if (storage) SaveEvents::Raise(&SaveEvents::fitnessAreaChanged);
            break;
        case FacilityType::workbench:
            ++facilityData.workbenchLevel;
            if (storage) storage->ReGenerateSavedGrid(ItemStoreArea::weaponArea);
            break;
        case FacilityType::oceanHeartExhibition:
            ++facilityData.oceanHeartExhibitionLevel;
            if (storage) SaveEvents::Raise(&SaveEvents::dropRateFacilitiesChanged);
            break;
        case FacilityType::secretHardDiskExhibition:
            ++facilityData.secretHardDiskExhibitionLevel;
            if (storage) SaveEvents::Raise(&SaveEvents::dropRateFacilitiesChanged);
            break;
        default:
            break;
    }
}

// Worked out from the records in memory, so a change counts before it is saved. An unknown rank
// type gives 0.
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

CloudArchiveData LocalStorage::CurrentArchive() {
    // The records held here are copied, while the grids below share the inventory's own objects.
    // Without an inventory the grid pointers stay null, which IsArchiveValid would reject but
    // ApplyArchive never reaches in that case.
    auto* storage = Inventory();
    CloudArchiveData archive;
    archive.basicInformation = std::make_shared<BasicInformation>(basicInformation);
    archive.rankedTierData = std::make_shared<RankedTierData>(rankedTierData);
    archive.facilityData = std::make_shared<FacilityData>(facilityData);
    archive.collectionDataList = std::make_shared<CollectionDataList>(collectionDataList);
    archive.mainPlayerEquipmentData = std::make_shared<MainPlayerEquipmentData>(CurrentSlots(storage));
    if (storage) {
        // Only the pointer is copied, so a change made to the live grid also shows in this
        // archive. It still works as a snapshot for UnPackCloudArchiveData, because ApplyArchive
        // puts new grid objects into the inventory and leaves these alone.
        archive.warehouseItemGridEntity = *storage->SavedGrid(ItemStoreArea::warehouseArea);
        archive.backpackItemGridEntity = *storage->SavedGrid(ItemStoreArea::backpackArea);
        archive.safeBoxItemGridEntity = *storage->SavedGrid(ItemStoreArea::safeBoxArea);
        archive.weaponItemGridEntity = *storage->SavedGrid(ItemStoreArea::weaponArea);
        archive.bulletCarrierItemGridEntity = *storage->SavedGrid(ItemStoreArea::bulletCarrierArea);
    }
    archive.taskDataList = std::make_shared<TaskDataList>(taskDataList);
    archive.mailDataList = std::make_shared<MailDataList>(mailDataList);
    return archive;
}

bool LocalStorage::PackCloudArchiveData() {
    CloudArchiveData archive = CurrentArchive();
    // Set before the write, so the archive in memory is the new one even when the file could not
    // be written.
    cloudArchiveData = archive;

    if (engine::DataFolder::WriteText(cloudArchiveDataFileName, CloudArchiveData::ToIndentedText(archive)))
        return true;
    engine::Log::Error("云存档文件写入失败");
    return false;
}

bool LocalStorage::IsArchiveValid(const CloudArchiveData& archive, std::string& reason) {
    // Must come first: the checks below and ApplyArchive use these pointers without testing them
    // again.
    if (!archive.basicInformation || !archive.rankedTierData || !archive.facilityData ||
        !archive.collectionDataList || !archive.mainPlayerEquipmentData || !archive.warehouseItemGridEntity ||
        !archive.backpackItemGridEntity || !archive.safeBoxItemGridEntity || !archive.weaponItemGridEntity ||
        !archive.bulletCarrierItemGridEntity || !archive.taskDataList || !archive.mailDataList) {
        reason = "a record is missing";
        return false;
    }
    auto* config = DataConfigManager::Instance();
    // Without the item table no id can be judged, so the archive is turned down instead of taken
    // unchecked.
    if (!config) {
        reason = "no item table";
        return false;
    }
    for (const auto* grid : {archive.warehouseItemGridEntity.get(), archive.backpackItemGridEntity.get(),
                             archive.safeBoxItemGridEntity.get(), archive.weaponItemGridEntity.get(),
                             archive.bulletCarrierItemGridEntity.get()}) {
        // Tested before the probe grid is made, so a senseless size from the file never reaches
        // its constructor. A width or height of 0 passes here.
        if (grid->widthCellCount < 0 || grid->widthCellCount > ItemGridEntityLimits::maxWidth ||
            grid->heightCellCount < 0 || grid->heightCellCount > ItemGridEntityLimits::maxHeight) {
            reason = "grid size out of bounds";
            return false;
        }
        // Every item must lie inside its grid on cells of its own, which placing it on a fresh grid proves.
        ItemGridEntity probe(grid->widthCellCount, grid->heightCellCount);
        for (const auto& item : grid->itemStoreDatas) {
            // The id is checked before an entity is made from it below.
            if (!item || !config->GetItemConfig(item->itemId)) {
                reason = "unknown item id";
                return false;
            }
            // The probe gets fresh entity data, as only the placement is tested; the archive's own
            // items stay as they are. Of two items that both claim cell (0, 0), the second is
            // refused.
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
    // Only item mails have their target looked up in the item table; for other mail types the id
    // is not checked.
    for (const auto& mail : archive.mailDataList->mailDataList)
        if (!mail || (mail->mailType == MailType::item && !config->GetItemConfig(mail->targetId))) {
            reason = "unknown mailed item";
            return false;
        }
    return true;
}

bool LocalStorage::UnPackCloudArchiveData() {
    std::string reason;
    return UnPackCloudArchiveData(reason);
}

// All or nothing: the archive is parsed and checked in a local object, and the live records change
// only once it has passed. The reason is a short text for the player, while the details go to the
// log.
bool LocalStorage::UnPackCloudArchiveData(std::string& reason) {
    auto text = engine::DataFolder::ReadText(cloudArchiveDataFileName);
    if (!text) {
        reason = "云存档文件无法读取";
        return false;
    }
    CloudArchiveData archive;
    try {
        std::string error;
        auto json = engine::JsonText::Parse(*text, &error);
        if (!json || !json->is_object() || !RecordCodec::CheckValues<CloudArchiveData>(*json, error)) {
            reason = "云存档无法读取";
            // The error text is empty when the file parses well but holds something other than an
            // object, such as a list, hence the fallback.
            engine::Log::Error(reason + ": " + (error.empty() ? std::string("not an object") : error));
            return false;
        }
        // Fills the local archive only, so an exception halfway leaves the live records untouched.
        RecordCodec::FromJson(*json, archive);
    } catch (const std::exception& e) {
        reason = "云存档无法读取";
        engine::Log::Error(reason + ": " + e.what());
        return false;
    }
    std::string invalid;
    if (!IsArchiveValid(archive, invalid)) {
        reason = "云存档无效";
        engine::Log::Error("云存档无效，未作任何修改: " + invalid);
        return false;
    }
    // Records in memory and on disk change together: a save that fails puts the old ones back.
    CloudArchiveData before = CurrentArchive();
    // SaveAllData writes what is in memory, so the archive has to be in place before it can be
    // saved.
    ApplyArchive(archive);
    if (!SaveAllData()) {
        // Going back through the same method also rebuilds the grids and raises the events again,
        // so listeners return to the old values. The failed save has already forgotten its prints,
        // so the next one writes those files anew.
        ApplyArchive(before);
        reason = "存档文件未能写入";
        engine::Log::Error("云存档未能写入存档文件，未作任何修改");
        return false;
    }
    cloudArchiveData = archive;
    return true;
}

// Tests no pointers, so an archive from outside must have passed IsArchiveValid. The records come
// first because grid sizes follow from levels, and the rebuild at the end has to find the new
// ones. Without an inventory only the records are replaced.
void LocalStorage::ApplyArchive(const CloudArchiveData& archive) {
    basicInformation = *archive.basicInformation;
    rankedTierData = *archive.rankedTierData;
    facilityData = *archive.facilityData;
    collectionDataList = *archive.collectionDataList;
    taskDataList = *archive.taskDataList;
    mailDataList = *archive.mailDataList;
    auto* storage = Inventory();
    if (!storage) return;
    TakeSlots(*storage, *archive.mainPlayerEquipmentData);
    // Each grid is copied, so the inventory and the archive, which is also kept as
    // cloudArchiveData, do not share one. The copy then gets a cell map of its own.
    auto take = [](const std::shared_ptr<ItemGridEntity>& grid) {
        auto copy = std::make_shared<ItemGridEntity>(*grid);
        copy->ReGenerateCellMap();
        return copy;
    };
    *storage->SavedGrid(ItemStoreArea::warehouseArea) = take(archive.warehouseItemGridEntity);
    *storage->SavedGrid(ItemStoreArea::backpackArea) = take(archive.backpackItemGridEntity);
    *storage->SavedGrid(ItemStoreArea::safeBoxArea) = take(archive.safeBoxItemGridEntity);
    *storage->SavedGrid(ItemStoreArea::weaponArea) = take(archive.weaponItemGridEntity);
    *storage->SavedGrid(ItemStoreArea::bulletCarrierArea) = take(archive.bulletCarrierItemGridEntity);
    for (const auto& [area, name] : savedGrids) storage->ReGenerateSavedGrid(area);
    // Raised last, when both records and grids are in place, so a listener that reads them finds
    // the new state.
    SaveEvents::Raise(&SaveEvents::dropRateFacilitiesChanged);
    SaveEvents::Raise(&SaveEvents::fitnessAreaChanged);
}

// ---- dump-state ----

nlohmann::json LocalStorage::GetRecordJson(std::string_view recordName) const {
    // The grids and the player data pool have no record name and are passed over; testing for null
    // first matters, as comparing a string_view with a null pointer is undefined. An unknown name
    // gives a JSON null.
    for (const SavedFile& file : SavedFiles())
        if (file.recordName && recordName == file.recordName) return file.json(*this);
    return nullptr;
}
