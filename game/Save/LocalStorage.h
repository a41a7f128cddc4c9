// Owner of the player records and of every save file: the start-up load, single and full saves, the
// daily login reward, level-ups that resize grids, rank values and the cloud archive file.
#pragma once

#include <cstdint>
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

    // Needs the configuration tables loaded and GameDataStorage present.
    void LoadAllDataThenDoInit();
    void LoadAllData();
    void LoadBasicInformation();
    void LoadRankedTierData();
    void LoadFacilityData();
    void LoadCollectionDataList();
    void LoadMainPlayerEquipomentData();
    void LoadWarehouseItemGridEntity();
    void LoadBackpackItemGridEntity();
    void LoadSaveBoxItemGridEntity();
    void LoadWeaponItemGridEntity();
    void LoadBulletCarrierItemGridEntity();
    void LoadTaskDataList();
    void LoadSettingData();
    void LoadMailDataList();
    void LoadPlayerDataPool();

    // Every writer is atomic per file and returns false (with an error log) when the disk refused it.
    // A record unchanged since it was last read or written is not written again.
    bool SaveAllData();
    // Coins are never written without the grids they paid for: when the inventory or the mail changed
    // since they were last written, those files are written first.
    bool SaveBasicInformation();
    bool SaveRankedTierData();
    bool SaveFacilityData();
    bool SaveCollectionDataList();
    bool SaveMainPlayerEquipmentData();
    bool SaveWarehouseItemGridEntity();
    bool SaveBackpackItemGridEntity();
    bool SaveSafeBoxItemGridEntity();
    bool SaveWeaponItemGridEntity();
    bool SaveBulletCarrierItemGridEntity();
    bool SaveTaskDataList();
    bool SaveSettingData();
    bool SaveMailDataList();
    bool SavePlayerDataPool();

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

    // Each file's record as last written or read (see RecordFingerprint).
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

    // Writes the files among `fileNames` whose record changed, all or none (one transaction).
    bool WriteFiles(std::initializer_list<const char*> fileNames);
    // The record a file holds: its fingerprint, and its JSON when `json` is given.
    void RecordOf(std::string_view fileName, std::string& print, nlohmann::json* json) const;
    // The grid a grid file holds; null for the other files.
    const ItemGridEntity* GridOf(std::string_view fileName) const;
    template <class T>
    bool ReadFile(const char* fileName, T& target, const T& defaultRecord);
    void SettleRead(PendingRead& read);
    static std::string DateText(int64_t milliseconds);
    static bool IsArchiveValid(const CloudArchiveData& archive, std::string& reason);
};
