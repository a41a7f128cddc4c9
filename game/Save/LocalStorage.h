// Owner of the player records and of every save file: the start-up load, single and full saves, the
// daily login reward, level-ups that resize grids, rank values and the cloud archive file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Save/BasicInformation.h"
#include "Save/CloudArchiveData.h"
#include "Save/CollectionDataList.h"
#include "Save/FacilityData.h"
#include "Save/MailDataList.h"
#include "Save/RankType.h"
#include "Save/RankedTierData.h"
#include "Save/SaveFileIO.h"
#include "Save/SettingData.h"
#include "Save/TaskDataList.h"
#include "Tools/Frame/SceneSingleton.h"
#include "engine/io/FileTransaction.h"

class LocalStorage : public engine::ComponentOf<LocalStorage, SceneSingleton<LocalStorage>> {
  public:
    static constexpr const char* basicInformationFileName = "/basicInformation.json";
    static constexpr const char* rankedTierDataFileName = "/rankedTierData.json";
    static constexpr const char* facilityDataFileName = "/facilityData.json";
    static constexpr const char* collectionDataListFileName = "/collectionDataList.json";
    static constexpr const char* mainPlayerEquipmentDataFileName = "/mainPlayerEquipomentData.json";
    static constexpr const char* warehouseItemGridEntityFileName = "/warehouseItemGridEntity.json";
    static constexpr const char* backpackItemGridEntityFileName = "/backpackItemGridEntity.json";
    static constexpr const char* safeBoxItemGridEntityFileName = "/safeBoxItemGridEntity.json";
    static constexpr const char* weaponItemGridEntityFileName = "/weaponItemGridEntity.json";
    static constexpr const char* bulletCarrierItemGridEntityFileName = "/bulletCarrierItemGridEntity.json";
    static constexpr const char* taskDataListFileName = "/taskDataList.json";
    static constexpr const char* settingDataFileName = "/settingData.json";
    static constexpr const char* mailDataListFileName = "/mailDataList.json";
    static constexpr const char* playerDataPoolFileName = "/playerDataPool.json";
    static constexpr const char* cloudArchiveDataFileName = "/cloudArchiveData.json";
    static constexpr const char* lastGetRewardDateKey = "lastGetRewardDate";
    static constexpr int64_t newProfileSilverCoin = 100000000;

    BasicInformation basicInformation;
    RankedTierData rankedTierData;
    FacilityData facilityData;
    CollectionDataList collectionDataList;
    TaskDataList taskDataList;
    SettingData settingData;
    MailDataList mailDataList;
    CloudArchiveData cloudArchiveData;  // the last packed or unpacked archive

    // Needs the configuration tables loaded and the live inventory (SavedInventory) present.
    void LoadAllDataThenDoInit();
    void LoadAllData();
    // Each reads its file of the table of saved files.
    void LoadBasicInformation() { Load(basicInformationFileName); }
    void LoadRankedTierData() { Load(rankedTierDataFileName); }
    void LoadFacilityData() { Load(facilityDataFileName); }
    void LoadCollectionDataList() { Load(collectionDataListFileName); }
    void LoadMainPlayerEquipomentData() { Load(mainPlayerEquipmentDataFileName); }
    void LoadWarehouseItemGridEntity() { Load(warehouseItemGridEntityFileName); }
    void LoadBackpackItemGridEntity() { Load(backpackItemGridEntityFileName); }
    void LoadSaveBoxItemGridEntity() { Load(safeBoxItemGridEntityFileName); }
    void LoadWeaponItemGridEntity() { Load(weaponItemGridEntityFileName); }
    void LoadBulletCarrierItemGridEntity() { Load(bulletCarrierItemGridEntityFileName); }
    void LoadTaskDataList() { Load(taskDataListFileName); }
    void LoadSettingData() { Load(settingDataFileName); }
    void LoadMailDataList() { Load(mailDataListFileName); }
    void LoadPlayerDataPool() { Load(playerDataPoolFileName); }

    // Every writer is atomic per file and returns false (with an error log) when the disk refused it.
    // A record unchanged since it was last read or written is not written again.
    bool SaveAllData();
    // Coins are never written without the grids they paid for: when the inventory or the mail changed
    // since they were last written, those files are written first.
    bool SaveBasicInformation();
    bool SaveRankedTierData() { return WriteFiles({rankedTierDataFileName}); }
    bool SaveFacilityData() { return WriteFiles({facilityDataFileName}); }
    bool SaveCollectionDataList() { return WriteFiles({collectionDataListFileName}); }
    bool SaveMainPlayerEquipmentData() { return WriteFiles({mainPlayerEquipmentDataFileName}); }
    // The grids, the worn slots and the pool are written only while the live inventory holds them (a
    // grid's writer is false without it).
    bool SaveWarehouseItemGridEntity() { return SaveGrid(warehouseItemGridEntityFileName); }
    bool SaveBackpackItemGridEntity() { return SaveGrid(backpackItemGridEntityFileName); }
    bool SaveSafeBoxItemGridEntity() { return SaveGrid(safeBoxItemGridEntityFileName); }
    bool SaveWeaponItemGridEntity() { return SaveGrid(weaponItemGridEntityFileName); }
    bool SaveBulletCarrierItemGridEntity() { return SaveGrid(bulletCarrierItemGridEntityFileName); }
    bool SaveTaskDataList() { return WriteFiles({taskDataListFileName}); }
    bool SaveSettingData() { return WriteFiles({settingDataFileName}); }
    bool SaveMailDataList() { return WriteFiles({mailDataListFileName}); }
    bool SavePlayerDataPool() { return WriteFiles({playerDataPoolFileName}); }

    // Pays the collection's daily coins once per local calendar day.
    void CheckDailyReward();
    void CheckDailyReward(int64_t nowMilliseconds);
    void AddPlayerExp(int addExp);
    void RefreshAllItemGridEntity();
    void LevelUpFacility(FacilityType facilityType);
    int GetRankRecord(RankType rankType) const;

    // Writes "/cloudArchiveData.json" (indented, without cell maps); false when it could not be written.
    bool PackCloudArchiveData();
    // Checks the whole archive before anything changes; false (nothing changed) when any of it is wrong.
    bool UnPackCloudArchiveData();
    // The same, with the player's words for why it failed. A save that fails changes nothing either.
    bool UnPackCloudArchiveData(std::string& reason);

    // The names of save files found damaged at the last load; empty once taken.
    std::string TakeDamagedSaveNotice();

    // The JSON the save files hold, by record name, for the driver's dump-state.
    nlohmann::json GetRecordJson(std::string_view recordName) const;

    // Set by LoadAllData when the game must not start: another instance holds the data folder, a file
    // may not be read, or no save file deciphers with the configured key. No file was touched then,
    // and every writer refuses until a load succeeds.
    bool IsStartRefused() const { return !startRefusal.empty(); }
    const std::string& GetStartRefusal() const { return startRefusal; }

  private:
    struct PendingRead {
        std::string fileName;
        SaveReadResult result;
        std::string replacementText;
        std::string print;
    };
    // One saved file: its name, the record kind it holds and where that record lives. The table of
    // them (in LocalStorage.cpp) is what the loads, the saves and dump-state walk.
    struct SavedFile {
        const char* fileName;
        const char* recordName;  // the record's name in dump-state; null when it is not shown there
        bool isHeldByInventory;  // held by the live inventory: not written without it
        std::function<void(LocalStorage& storage)> read;
        // The record's fingerprint, and its compact text when `text` is given.
        std::function<void(const LocalStorage& storage, std::string& print, std::string* text)> write;
        std::function<nlohmann::json(const LocalStorage& storage)> json;
    };
    static const std::vector<SavedFile>& SavedFiles();
    static const SavedFile* FindSavedFile(std::string_view fileName);

    // Each file's record as last written or read (see RecordCodec::Print).
    std::map<std::string, std::string, std::less<>> lastWrittenPrint;
    std::string damagedSaveNotice;
    std::string startRefusal;
    bool isLoadBatch = false;
    std::vector<PendingRead> pendingReads;
    // Kept from save to save so that a save allocates nothing: the warehouse's text, cipher text and
    // fingerprint are a few hundred kilobytes, and fresh pages for them cost more than the writing.
    engine::FileTransaction transaction;
    std::string plainText;
    std::string print;
    std::vector<std::pair<const char*, std::string>> changedPrints;

    void Load(const char* fileName);
    bool SaveGrid(const char* fileName);
    // Writes the files among `fileNames` whose record changed, all or none (one transaction).
    bool WriteFiles(std::initializer_list<const char*> fileNames);
    template <class T>
    bool ReadFile(const char* fileName, T& target, const T& defaultRecord);
    void SettleRead(PendingRead& read);
    static std::string DateText(int64_t milliseconds);
    static bool IsArchiveValid(const CloudArchiveData& archive, std::string& reason);
    // The records as an archive (grids shared, not copied), and an archive's records put in their place.
    CloudArchiveData CurrentArchive();
    void ApplyArchive(const CloudArchiveData& archive);
};
