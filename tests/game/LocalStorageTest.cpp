// Save files: new-profile defaults, exact round trips, the on-disk format, recovery from damaged files,
// the daily reward, facility level-ups, rank values and the cloud archive.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Tools/Encryption/AesEncryption.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"
#include "game/SaveFixture.h"

using namespace saveTest;

namespace {

// Reads in binary so that enciphered text and random bytes come back unchanged. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file without going through DataFolder. The stream closes on return, so the
// bytes are written out before the next step reads them.
void WriteWhole(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Writes two digits per byte, high half first, so the character '4' (0x34) becomes "34". The
// unsigned type matters: a negative char would index before the digit table.
std::string Hex(const std::string& text) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

}  // namespace

class LocalStorageTest : public SaveFixture {
  protected:
    // Every record and grid as the save files hold them.
    nlohmann::json Snapshot() const {
        // Records are stored under their record name and grids under the name of their area, such
        // as "warehouseArea". Later tests use these keys to compare single parts of two snapshots.
        nlohmann::json all;
        for (const char* name : {"BasicInformation", "RankedTierData", "FacilityData", "CollectionDataList",
                                 "MailDataList", "TaskDataList", "SettingData", "MainPlayerEquipmentData"})
            all[name] = local->GetRecordJson(name);
        for (auto area :
             {ItemStoreArea::warehouseArea, ItemStoreArea::backpackArea, ItemStoreArea::safeBoxArea,
              ItemStoreArea::weaponArea, ItemStoreArea::bulletCarrierArea})
            all[EnumExtensions::GetName(area)] = *storage->GetItemGridEntity(area);
        return all;
    }

    // Gives the records and grids values that differ from a new profile, so a part that is lost on
    // the way shows up in a comparison. It returns void because the ASSERT macros need that; a
    // failed one leaves this helper but does not by itself end the calling test.
    void FillProfile() {
        NewProfile();
        local->basicInformation.silverCoin = 5000000000LL;  // above 2^32
        local->basicInformation.nickName = "砂砂测试";
        local->basicInformation.playerLevel = 12;
        local->rankedTierData = RankedTierData(2, 3, 40);
        local->facilityData.workbenchLevel = 3;
        local->collectionDataList.AddCollectionCount(goldBar, 4);
        local->taskDataList.taskDataList.push_back(TaskData(7, TaskStatuType::inProgress, 2));
        local->settingData.warType = WarType::secret;
        local->settingData.isRanked = true;
        storage->SendItemToEmail(cup, NewItem(cup));
        storage->SetEquipment(EquipmentType::helmet, NewItem(helmet3));
        // The grids are rebuilt after the facility levels are set, because the workbench level
        // decides how many cells the weapon grid has. The items go in afterwards.
        storage->ReGenerateWarehouseItemGridEntity();
        storage->ReGenerateSafeBoxItemGridEntity();
        storage->ReGenerateWeaponItemGridEntity();
        ASSERT_TRUE(Put(storage->warehouseItemGridEntity, rifle, 0, 0));
        ASSERT_TRUE(Put(storage->warehouseItemGridEntity, crate, 3, 4, true));
        ASSERT_TRUE(Put(storage->backpackItemGridEntity, goldBar, 2, 2));
        ASSERT_TRUE(Put(storage->safeBoxItemGridEntity, watch, 1, 0));
        ASSERT_TRUE(Put(storage->weaponItemGridEntity, pistol, 0, 1));
        // Carries an unusual durability and the bring-out flag, so the round trip also covers the
        // state of a single item and not just its id and place.
        auto heal = NewItem(heal1);
        heal->durability = 17;
        heal->isBringOut = true;
        ASSERT_TRUE(
            storage->bulletCarrierItemGridEntity->AddItem(heal1, false, Vector2Int(1, 0), heal, false));
    }
};

TEST_F(LocalStorageTest, NoFilesGiveANewProfileAtLevelOneCapacities) {
    local->LoadAllDataThenDoInit();
    EXPECT_EQ(local->basicInformation.playerLevel, 1);
    EXPECT_EQ(local->basicInformation.silverCoin, 100000000);
    EXPECT_EQ(local->facilityData.workbenchLevel, 1);
    EXPECT_EQ(local->settingData.warType, WarType::normal);
    EXPECT_TRUE(local->mailDataList.mailDataList.empty());
    auto& warehouse = *storage->warehouseItemGridEntity;
    EXPECT_EQ(warehouse.widthCellCount, 5);
    EXPECT_EQ(warehouse.heightCellCount, 18);
    // 5 columns by 18 rows make 90 cells, of which 80 can be used at level one. The 10 others
    // equal two full rows, and (0, 16) is one of them.
    EXPECT_EQ(warehouse.GetCellCount(), 80);
    EXPECT_EQ(warehouse.GetCellOccupyType(Vector2Int(0, 16)), CellOccupyType::unAvailable);
    EXPECT_EQ(storage->safeBoxItemGridEntity->GetCellCount(), 2);
    EXPECT_EQ(storage->weaponItemGridEntity->GetCellCount(), 10);
    EXPECT_EQ(storage->backpackItemGridEntity->widthCellCount, 0);
    // Files that do not exist count as a new profile, not as damage, so the player gets no notice.
    EXPECT_TRUE(local->TakeDamagedSaveNotice().empty());
}

TEST_F(LocalStorageTest, SaveThenLoadInNewServicesRestoresEveryRecordAndGrid) {
    FillProfile();
    ASSERT_TRUE(local->SaveAllData());
    // SaveAllData does not write the raid settings, so they need their own save or the two
    // snapshots would differ.
    ASSERT_TRUE(local->SaveSettingData());
    nlohmann::json before = Snapshot();
    Restart();
    nlohmann::json after = Snapshot();
    EXPECT_EQ(after, before);
    EXPECT_EQ(local->basicInformation.silverCoin, 5000000000LL);
    EXPECT_EQ(storage->bulletCarrierItemGridEntity->itemStoreDatas.at(0)->itemEntityData->durability, 17);
    // The crate was the second item placed, hence index 1, and the one put in rotated.
    EXPECT_TRUE(storage->warehouseItemGridEntity->itemStoreDatas.at(1)->isRotate);
}

TEST_F(LocalStorageTest, FilesAreEncipheredCompactJsonInFieldOrder) {
    NewProfile();
    ASSERT_TRUE(local->SaveAllData());
    for (const char* name :
         {"/basicInformation.json", "/rankedTierData.json", "/facilityData.json", "/collectionDataList.json",
          "/mainPlayerEquipomentData.json", "/warehouseItemGridEntity.json", "/backpackItemGridEntity.json",
          "/safeBoxItemGridEntity.json", "/weaponItemGridEntity.json", "/bulletCarrierItemGridEntity.json",
          "/taskDataList.json", "/mailDataList.json"})
        EXPECT_TRUE(engine::DataFolder::Exists(name)) << name;
    // Only the raid start writes the raid settings, and only the snapshot download writes the pool.
    EXPECT_FALSE(engine::DataFolder::Exists("/settingData.json"));
    EXPECT_FALSE(engine::DataFolder::Exists("/playerDataPool.json"));

    std::string plain = AesEncryption::Decrypt(ReadWhole(PathOf("/basicInformation.json")));
    // A search backwards from position 0 can match just at the start, so this checks the prefix:
    // it fixes the order of the first fields and the lack of spaces.
    EXPECT_EQ(plain.rfind("{\"nickName\":\"未来的枪神\",\"silverCoin\":100000000,\"playerLevel\":1,", 0), 0u)
        << plain;
    // The cell map has one inner list per column, 3 of 4 cells each. The two zeros are the free
    // cells (0, 0) and (1, 0), matching the count of 2 in a new profile; 2 marks a cell that is
    // not available.
    std::string grid = AesEncryption::Decrypt(ReadWhole(PathOf("/safeBoxItemGridEntity.json")));
    EXPECT_EQ(
        grid.rfind("{\"widthCellCount\":3,\"heightCellCount\":4,\"cellMap\":[[0,2,2,2],[0,2,2,2],[2,2,2,2]]",
                   0),
        0u)
        << grid;

    // The stock tool with the configured key reads the same text.
    std::string key = Hex("4826037154826037");
    std::string command = "openssl enc -d -aes-128-cbc -base64 -A -K " + key + " -iv " + key + " -in " +
                          PathOf("/basicInformation.json") + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) GTEST_SKIP() << "no openssl tool";
    std::string output;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) output.append(buffer, n);
    // popen succeeds as long as a shell starts, so a missing tool shows up here as a non-zero exit
    // status and skips the comparison.
    if (pclose(pipe) != 0) GTEST_SKIP() << "openssl tool not usable";
    EXPECT_EQ(output, plain);
}

struct Damage {
    const char* name;
    // Takes the intact file text and returns what to write in its place. It is a plain function
    // pointer, so the lambdas in the table below cannot capture anything.
    std::string (*make)(const std::string& good);
};

class DamagedSaveTest : public LocalStorageTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveTest, StartUpCompletesFromTheBackupAndLosesNothingElse) {
    FillProfile();
    ASSERT_TRUE(local->SaveAllData());
    // Two saves are needed: the second one turns the files of the first into backups. The backups
    // therefore hold 5000000000 coins and still contain the crate, while the newest files have
    // 7000000000 and no crate.
    local->basicInformation.silverCoin = 7000000000LL;  // the newest copy; the .bak keeps 5000000000
    storage->warehouseItemGridEntity->RemoveFirstFoundItem(crate);
    ASSERT_TRUE(local->SaveAllData());
    nlohmann::json saved = Snapshot();

    // Two files are damaged at once, and they are written past the save code, so the backups stay
    // as the second save left them.
    for (const char* name : {"/basicInformation.json", "/warehouseItemGridEntity.json"})
        WriteWhole(PathOf(name), GetParam().make(ReadWhole(PathOf(name))));
    // Has to exist before the restart, since the errors are logged while the files load.
    engine::LogCapture log;
    Restart();

    // The damaged files fall back to their previous copies, the others are exactly as saved.
    EXPECT_EQ(local->basicInformation.silverCoin, 5000000000LL);
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(crate), 1);
    nlohmann::json now = Snapshot();
    // SettingData is left out because this test never saves it, so the restart brings back its
    // default.
    for (const char* key : {"RankedTierData", "FacilityData", "MailDataList", "MainPlayerEquipmentData",
                            "backpackArea", "safeBoxArea", "weaponArea", "bulletCarrierArea"})
        EXPECT_EQ(now[key], saved[key]) << key;
    // The unreadable file is kept under a new name instead of being overwritten by the recovered
    // record.
    EXPECT_TRUE(std::filesystem::exists(PathOf("/basicInformation.json.bad-1")));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2);
    // Both damaged files are reported together in a single notice.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("basicInformation.json"), std::string::npos);

    // The recovered records were written back: the next start is clean.
    notices.clear();
    Restart();
    EXPECT_EQ(local->basicInformation.silverCoin, 5000000000LL);
    EXPECT_TRUE(notices.empty());
}

TEST_P(DamagedSaveTest, WithoutABackupTheDefaultRecordIsUsed) {
    NewProfile();
    local->rankedTierData = RankedTierData(3, 1, 10);
    // Just one save, so there is no previous copy to fall back on. The ranked record returns to
    // tier 0, while the coins from the intact file remain.
    ASSERT_TRUE(local->SaveAllData());
    WriteWhole(PathOf("/rankedTierData.json"), GetParam().make(ReadWhole(PathOf("/rankedTierData.json"))));
    Restart();
    EXPECT_EQ(local->rankedTierData.tier, 0);
    EXPECT_EQ(local->basicInformation.silverCoin, 100000000);
    EXPECT_EQ(notices.size(), 1u);
}

// The cases fail at different stages: some cannot be deciphered, one deciphers to broken JSON, and
// the last two are valid JSON with the wrong content. The final lambda makes the test names, which
// gtest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SaveFaults, DamagedSaveTest,
    ::testing::Values(
        Damage{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        Damage{"RandomBytes", [](const std::string&) { return std::string("\x8f\x01zz\xff\x00q", 7); }},
        Damage{"ValidCipherBadJson",
               [](const std::string&) { return AesEncryption::Encrypt("{\"silverCoin\":12,"); }},
        Damage{"OtherRecord",
               [](const std::string&) {
                   // Deciphers and parses without an error, so the loader can detect it just by
                   // looking at the fields.
                   return AesEncryption::Encrypt("{\"mailDataList\":[],\"unrelated\":1}");
               }},
        Damage{"WrongKinds",
               [](const std::string&) {
                   // One text serves all the damaged files: silverCoin is wrong for the basic
                   // record, tier for the ranked one and cellMap for a grid.
                   return AesEncryption::Encrypt("{\"silverCoin\":\"lots\",\"tier\":\"x\",\"cellMap\":7}");
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalStorageTest, AFileHoldingJsonNullGivesTheDefaultWithoutANotice) {
    // The file deciphers and parses properly, and a null record is treated as empty rather than
    // damaged.
    WriteWhole(PathOf("/facilityData.json"), AesEncryption::Encrypt("null"));
    local->LoadAllDataThenDoInit();
    EXPECT_EQ(local->facilityData.workbenchLevel, 1);
    EXPECT_TRUE(notices.empty());
}

TEST_F(LocalStorageTest, DailyRewardPaysOncePerCalendarDay) {
    local->LoadAllDataThenDoInit();
    const int64_t day = 86400000;
    const int64_t now = 1767225600000 + day / 2;  // a fixed moment, far from midnight
    local->collectionDataList.AddCollectionCount(relic, 3);
    int reward = local->collectionDataList.GetTotalDailySilverCoinCount();
    // With a reward of 0 the coin checks below would pass without any payment.
    ASSERT_GT(reward, 0);
    int64_t coins = local->basicInformation.silverCoin;

    local->CheckDailyReward(now);
    EXPECT_EQ(local->basicInformation.silverCoin, coins + reward);
    EXPECT_EQ(tips.size(), 1u);
    // Loading without files writes none, so this file shows that the payment itself saved the
    // coins.
    EXPECT_TRUE(engine::DataFolder::Exists("/basicInformation.json"));
    local->CheckDailyReward(now + 1000);
    EXPECT_EQ(local->basicInformation.silverCoin, coins + reward);

    // Any other stored date counts as a new day, a later one too.
    local->CheckDailyReward(now - 3 * day);
    EXPECT_EQ(local->basicInformation.silverCoin, coins + 2 * reward);
}

TEST_F(LocalStorageTest, DailyRewardOfZeroStoresTheDateButWritesNoFile) {
    local->LoadAllDataThenDoInit();
    local->CheckDailyReward(1767225600000);
    EXPECT_TRUE(tips.empty());
    EXPECT_FALSE(engine::DataFolder::Exists("/basicInformation.json"));
    // The date is kept in Prefs, apart from the save files, so it is stored even when there is
    // nothing to pay.
    EXPECT_TRUE(engine::Prefs::HasKey("lastGetRewardDate"));
}

TEST_F(LocalStorageTest, FacilityLevelUpsResizeTheirGridsUpToTheLimit) {
    local->LoadAllDataThenDoInit();
    // Placed before the level-up to show that an item keeps its place in the grid's contents when
    // the grid grows from 10 to 12 cells.
    ASSERT_TRUE(Put(storage->weaponItemGridEntity, pistol, 3, 1));
    local->LevelUpFacility(FacilityType::workbench);
    EXPECT_EQ(local->facilityData.workbenchLevel, 2);
    EXPECT_EQ(storage->weaponItemGridEntity->GetCellCount(), 12);
    EXPECT_EQ(storage->weaponItemGridEntity->GetItemCount(pistol), 1);

    // 20 and 6 are the highest levels of these two facilities; a further level-up leaves them
    // unchanged.
    local->facilityData.fitnessAreaLevel = 20;
    local->facilityData.medicalLevel = 6;
    local->LevelUpFacility(FacilityType::fitnessArea);
    local->LevelUpFacility(FacilityType::medical);
    EXPECT_EQ(local->facilityData.fitnessAreaLevel, 20);
    EXPECT_EQ(local->facilityData.medicalLevel, 6);
}

TEST_F(LocalStorageTest, RankRecords) {
    local->rankedTierData = RankedTierData(1, 0, 0);
    local->basicInformation.playerLevel = 9;
    // The tier rank is a single number worked out from the ranked record, while the level is used
    // as it is. An empty collection and the rank type none both give 0.
    EXPECT_EQ(local->GetRankRecord(RankType::tier), 450);
    EXPECT_EQ(local->GetRankRecord(RankType::level), 9);
    EXPECT_EQ(local->GetRankRecord(RankType::collection), 0);
    EXPECT_EQ(local->GetRankRecord(RankType::none), 0);
}

TEST_F(LocalStorageTest, CoinsAreNeverWrittenWithoutTheGridsTheyPaidFor) {
    NewProfile();
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, rifle, 0, 0));
    ASSERT_TRUE(local->SaveAllData());
    // A sale in the menus, then a rename saves the basic record alone.
    auto sold = storage->warehouseItemGridEntity->GetFirstFoundItemStoreData(rifle);
    storage->warehouseItemGridEntity->RemoveItem(rifle, Vector2Int(0, 0));
    storage->SellItem(sold->itemEntityData);
    local->basicInformation.nickName = "新名字";
    // This save must also write the changed warehouse. If it wrote the coins alone, the restart
    // would bring the rifle back next to the 5000 coins it was sold for.
    ASSERT_TRUE(local->SaveBasicInformation());
    Restart();
    EXPECT_EQ(local->basicInformation.silverCoin, 100000000 + 5000);
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(rifle), 0);
}

TEST_F(LocalStorageTest, CloudArchiveLeavesOutCellMapsAndRaidSettingsAndRestoresGrids) {
    FillProfile();
    ASSERT_TRUE(local->SaveSettingData());
    nlohmann::json before = Snapshot();
    ASSERT_TRUE(local->PackCloudArchiveData());
    // The archive is read without deciphering: unlike the save files it is plain, indented JSON.
    std::string text = ReadWhole(PathOf("/cloudArchiveData.json"));
    EXPECT_EQ(text.find("cellMap"), std::string::npos);
    EXPECT_EQ(text.find("settingData"), std::string::npos);
    EXPECT_EQ(text.find("null"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.rfind("{\n", 0), 0u);
    // Keeps the exact bytes, so the later comparison shows that unpacking does not rewrite the
    // raid settings of this device.
    std::string settingsFile = ReadWhole(PathOf("/settingData.json"));

    // Another profile on this device, then the download.
    local->basicInformation.silverCoin = 1;
    storage->warehouseItemGridEntity->RemoveAllItem();
    local->settingData.warType = WarType::topSecret;
    ASSERT_TRUE(local->UnPackCloudArchiveData());
    EXPECT_EQ(local->basicInformation.silverCoin, 5000000000LL);
    EXPECT_EQ(local->settingData.warType, WarType::topSecret);
    EXPECT_EQ(ReadWhole(PathOf("/settingData.json")), settingsFile);
    nlohmann::json after = Snapshot();
    for (const char* key : {"warehouseArea", "backpackArea", "safeBoxArea", "weaponArea", "bulletCarrierArea",
                            "MainPlayerEquipmentData", "MailDataList", "TaskDataList"})
        EXPECT_EQ(after[key], before[key]) << key;
    // Items occupy their cells again, so nothing can be placed on them.
    EXPECT_FALSE(Put(storage->warehouseItemGridEntity, goldBar, 1, 1));

    // And it was saved.
    Restart();
    EXPECT_EQ(local->basicInformation.silverCoin, 5000000000LL);
}

// Fails every write of the save files, as a full disk would.
class FullDisk : public engine::FileFaults {
  public:
    bool Allow(std::string_view, const std::string& path) override {
        // Returning true lets the access through. The archive itself stays usable, so unpacking
        // gets as far as saving the records and fails there.
        return path.find("cloudArchiveData") != std::string::npos;
    }
};

TEST_F(LocalStorageTest, ACloudArchiveThatCannotBeSavedLeavesTheRecordsInMemoryToo) {
    FillProfile();
    ASSERT_TRUE(local->PackCloudArchiveData());
    local->basicInformation.silverCoin = 42;
    storage->warehouseItemGridEntity->RemoveAllItem();
    nlohmann::json before = Snapshot();
    FullDisk faults;
    engine::DataFolder::SetFaults(&faults);
    std::string reason;
    bool isUnpacked = local->UnPackCloudArchiveData(reason);
    // Taken out before anything else runs, because DataFolder holds a pointer to a local object
    // and later saves would fail as well.
    engine::DataFolder::SetFaults(nullptr);
    EXPECT_FALSE(isUnpacked);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(local->basicInformation.silverCoin, 42);
    // The state to keep is the one from just before unpacking, with 42 coins and an empty
    // warehouse, not the one in the archive.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(LocalStorageTest, AnInvalidCloudArchiveChangesNothing) {
    FillProfile();
    ASSERT_TRUE(local->PackCloudArchiveData());
    nlohmann::json archive = nlohmann::json::parse(ReadWhole(PathOf("/cloudArchiveData.json")));
    // Differs from the coins in the archive, so a record that was applied before the fault was
    // found would show in the snapshot.
    local->basicInformation.silverCoin = 42;
    nlohmann::json before = Snapshot();

    // Each call starts from a copy of the good archive with a single fault, so a refusal can be
    // traced to that fault. The snapshot must be unchanged after every one.
    auto expectRefused = [&](nlohmann::json broken, const char* why) {
        WriteWhole(PathOf("/cloudArchiveData.json"), broken.dump(2));
        EXPECT_FALSE(local->UnPackCloudArchiveData()) << why;
        EXPECT_EQ(Snapshot(), before) << why;
    };
    nlohmann::json missing = archive;
    missing.erase("mailDataList");
    expectRefused(missing, "missing record");
    nlohmann::json unknown = archive;
    unknown["warehouseItemGridEntity"]["itemStoreDatas"][0]["itemId"] = 999999;
    expectRefused(unknown, "unknown id");
    nlohmann::json overlap = archive;
    // Moves the crate, the second item, from (3, 4) to (1, 0), onto cells that the rifle at (0, 0)
    // already covers.
    overlap["warehouseItemGridEntity"]["itemStoreDatas"][1]["indexX"] = 1;
    overlap["warehouseItemGridEntity"]["itemStoreDatas"][1]["indexY"] = 0;
    expectRefused(overlap, "overlap");
    nlohmann::json outside = archive;
    // The safe box is 3 cells wide, so column 7 lies outside it.
    outside["safeBoxItemGridEntity"]["itemStoreDatas"][0]["indexX"] = 7;
    expectRefused(outside, "outside");
    nlohmann::json huge = archive;
    // The size must be refused by its value, before a grid that large is built.
    huge["weaponItemGridEntity"]["widthCellCount"] = 100000;
    expectRefused(huge, "size");
    // Written directly because the helper takes a parsed JSON value, and this text cannot be
    // parsed.
    WriteWhole(PathOf("/cloudArchiveData.json"), "{ not json");
    EXPECT_FALSE(local->UnPackCloudArchiveData());
    EXPECT_EQ(Snapshot(), before);
}
