// Every save file byte for byte: two fixed profiles (a new one, a full one) are saved and compared with
// the files checked in under tests/golden/save/<profile>/ (kept deciphered, so a diff reads as JSON; the
// cipher has a fixed IV, so equal plain text means equal files). Loading those files and saving them
// again gives the same bytes.
// To write the goldens again: RAID_WRITE_GOLDEN=1 build/tests/game_tests --gtest_filter='SaveGolden*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tools/Encryption/AesEncryption.h"
#include "game/SaveFixture.h"

using namespace saveTest;

namespace {

// Builds a profile in memory, saves it to the fixture's folder and compares each file with its
// golden, both deciphered and as raw bytes. The goldens are then put back as save files, loaded by
// a restart and saved again, which must give the same result. With RAID_WRITE_GOLDEN set, the same
// path writes the goldens and the reload step returns at once. Profile, SaveEveryFile,
// ExpectGoldens and ExpectGoldensSurviveALoad run in that order, since each step needs what the
// one before left behind. The cloud archive has a test of its own, with no cipher involved.
const char* const saveFiles[] = {"basicInformation.json",
                                 "rankedTierData.json",
                                 "facilityData.json",
                                 "collectionDataList.json",
                                 "mainPlayerEquipomentData.json",
                                 "warehouseItemGridEntity.json",
                                 "backpackItemGridEntity.json",
                                 "safeBoxItemGridEntity.json",
                                 "weaponItemGridEntity.json",
                                 "bulletCarrierItemGridEntity.json",
                                 "taskDataList.json",
                                 "settingData.json",
                                 "mailDataList.json",
                                 "playerDataPool.json"};

// A file that is missing or can't be opened gives an empty string rather than an error, so
// ExpectGoldens asserts that the text is not empty before it uses it.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes no folders: the golden folder has to exist before the call, which is why both writers of
// goldens call create_directories first. Binary mode keeps line ends as they are.
void WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Starts from the source folder the build passes in, so goldens are found and written there
// whatever the working directory is.
std::filesystem::path GoldenFolder(const std::string& profile) {
    return std::filesystem::path(RAID_SOURCE_DIR) / "tests" / "golden" / "save" / profile;
}

bool IsWritingGoldens() {
    const char* value = std::getenv("RAID_WRITE_GOLDEN");
    // Unset, empty and "0" all mean compare; other text, even "false", means write. The null test
    // has to come first, because building a std::string from a null pointer is undefined.
    return value && *value && std::string(value) != "0";
}

// Only name, level index, war type and player level vary; the rest is fixed so that the golden
// text stays the same. The 0 in cuishId and the -7 among the backpack ids put a zero and a
// negative number into the saved pool.
std::shared_ptr<PlayerData> Snapshot(const std::string& name, int levelIndex, WarType warType, int level) {
    auto data = std::make_shared<PlayerData>();
    data->nickName = name;
    data->levelIndex = levelIndex;
    data->warType = warType;
    data->tier = 2;
    data->tierLevel = 1;
    data->tierScore = 35;
    data->playerLevel = level;
    data->weaponId = rifle;
    data->accessoryIds = {scope, grip};
    data->propIds = {heal1, grenade};
    data->armorId = bodyArmor;
    data->helmetId = helmet3;
    data->cuishId = 0;
    data->backpackId = smallBag;
    data->backpackItemIds = {goldBar, cup, -7};
    data->safeBoxItemIds = {watch};
    return data;
}

}  // namespace

class SaveGoldenTest : public SaveFixture {
  protected:
    // Settings and the player pool have save calls of their own, so all three are needed to cover
    // the names in saveFiles. A failed ASSERT leaves only this function, not the test that called
    // it.
    void SaveEveryFile() {
        ASSERT_TRUE(local->SaveAllData());
        ASSERT_TRUE(local->SaveSettingData());
        ASSERT_TRUE(local->SavePlayerDataPool());
    }

    // Starts from a new profile and moves records away from their starting values, so that a field
    // dropped or renamed in the save shows up as a difference in the golden.
    void FullProfile() {
        NewProfile();
        // Cut to 32 bits this would read back as 705032704, so the golden shows that the full
        // width is kept.
        local->basicInformation.silverCoin = 5000000000LL;  // above 2^32
        // The Chinese characters also pin down how text outside ASCII is written.
        local->basicInformation.nickName = "砂砂\"测试\\";  // a quote and a backslash to escape
        local->basicInformation.playerLevel = 12;
        local->basicInformation.playerExp = 340;
        local->basicInformation.realExtensionCount = 2;
        local->basicInformation.residueUseExtendSafeBoxGameCount = 3;
        local->rankedTierData = RankedTierData(2, 3, 40);
        local->facilityData.workbenchLevel = 3;
        local->facilityData.bulletCarrierLevel = 2;
        local->facilityData.medicalLevel = 4;
        local->collectionDataList.AddCollectionCount(goldBar, 4);
        local->collectionDataList.AddCollectionCount(relic, 1);
        local->taskDataList.taskDataList.push_back(TaskData(7, TaskStatuType::inProgress, 2));
        local->taskDataList.taskDataList.push_back(TaskData(9, TaskStatuType::rewardable, 5));
        local->settingData.warType = WarType::secret;
        local->settingData.isRanked = true;
        local->settingData.isQuickSearch = true;
        auto mail = std::make_shared<MailData>();
        mail->mailType = MailType::item;
        mail->targetId = cup;
        mail->itemEntityData = NewItem(cup);
        mail->endTime = 4102444800000LL;  // 2100-01-01
        local->mailDataList.AddMailData(mail);
        auto repaired = std::make_shared<MailData>();
        repaired->mailType = MailType::item;
        repaired->targetId = bodyArmor;
        repaired->itemEntityData = NewItem(bodyArmor);
        // Changed after NewItem so that the golden shows the state of this very item travelling
        // with the mail.
        repaired->itemEntityData->durability = 61;
        repaired->endTime = 0;  // never expires
        local->mailDataList.AddMailData(repaired);
        storage->SetEquipment(EquipmentType::helmet, NewItem(helmet3));
        storage->SetEquipment(EquipmentType::armor, NewItem(bodyArmor));
        // The grids are generated before the Put calls, because Put is handed the grid object
        // storage holds at that moment.
        storage->ReGenerateWarehouseItemGridEntity();
        storage->ReGenerateSafeBoxItemGridEntity();
        storage->ReGenerateWeaponItemGridEntity();
        storage->ReGenerateBulletCarrierItemGridEntity();
        ASSERT_TRUE(Put(storage->warehouseItemGridEntity, rifle, 0, 0));
        ASSERT_TRUE(Put(storage->warehouseItemGridEntity, crate, 3, 4, true));
        ASSERT_TRUE(Put(storage->warehouseItemGridEntity, goldBar, 0, 7));
        ASSERT_TRUE(Put(storage->backpackItemGridEntity, goldBar, 2, 2));
        ASSERT_TRUE(Put(storage->backpackItemGridEntity, painkiller, 0, 0));
        ASSERT_TRUE(Put(storage->safeBoxItemGridEntity, watch, 1, 0));
        ASSERT_TRUE(Put(storage->weaponItemGridEntity, pistol, 0, 1));
        auto heal = NewItem(heal1);
        heal->durability = 17;
        heal->isBringOut = true;
        // Put takes only an id, so this item, whose durability and isBringOut were changed
        // beforehand, goes in through AddItem.
        ASSERT_TRUE(
            storage->bulletCarrierItemGridEntity->AddItem(heal1, false, Vector2Int(1, 0), heal, false));
        // Relies on the warehouse Put calls above having stored something, as back() on an empty
        // list is undefined.
        storage->warehouseItemGridEntity->itemStoreDatas.back()->isSearched = true;
        auto pool = std::make_shared<PlayerDataPool>();
        // Two lists of different length, level index and war type, so the golden covers more than
        // one group in the pool.
        pool->AddPlayerDataList(
            {Snapshot("甲", 1, WarType::normal, 3), Snapshot("乙", 1, WarType::normal, 4)});
        pool->AddPlayerDataList({Snapshot("丙", 2, WarType::secret, 5)});
        storage->playerDataPool = pool;
    }

    // The files now in the data folder against the goldens (or written as the goldens).
    void ExpectGoldens(const std::string& profile) {
        std::filesystem::path golden = GoldenFolder(profile);
        if (IsWritingGoldens()) std::filesystem::create_directories(golden);
        for (const char* name : saveFiles) {
            std::string bytes = ReadWhole(std::filesystem::path(folder) / name);
            ASSERT_FALSE(bytes.empty()) << name;
            std::string plain = AesEncryption::Decrypt(bytes);
            // In write mode nothing is compared; the deciphered text of this run becomes the
            // golden.
            if (IsWritingGoldens()) {
                WriteWhole(golden / name, plain);
                continue;
            }
            std::string expected = ReadWhole(golden / name);
            ASSERT_FALSE(expected.empty()) << "no golden " << (golden / name);
            EXPECT_EQ(plain, expected) << profile << "/" << name;
            // The text comparison above gives a readable difference; this one catches a change in
            // the cipher itself, where the text agrees but the bytes on disk don't.
            EXPECT_EQ(bytes, AesEncryption::Encrypt(expected)) << profile << "/" << name;
        }
    }

    // The goldens put in a fresh folder, loaded, and every file written again from what was loaded.
    void ExpectGoldensSurviveALoad(const std::string& profile) {
        // The goldens were written from this very run a moment ago, so the reload is left to a
        // comparing run.
        if (IsWritingGoldens()) return;
        for (const char* name : saveFiles) {
            std::filesystem::remove(std::filesystem::path(folder) / name);
            // The backup has to go too: a load that rejects the golden could otherwise recover
            // from it.
            std::filesystem::remove(std::filesystem::path(folder) / (std::string(name) + ".bak"));
            WriteWhole(std::filesystem::path(folder) / name,
                       AesEncryption::Encrypt(ReadWhole(GoldenFolder(profile) / name)));
        }
        Restart();
        // No notice means the goldens were loaded as they are, without a fallback to a backup or a
        // default.
        EXPECT_TRUE(local->TakeDamagedSaveNotice().empty());
        EXPECT_TRUE(notices.empty());
        // Unchanged records are not written again; with the files gone every one must be.
        for (const char* name : saveFiles) std::filesystem::remove(std::filesystem::path(folder) / name);
        SaveEveryFile();
        ExpectGoldens(profile);
    }
};

TEST_F(SaveGoldenTest, ANewProfileWritesTheGoldenFiles) {
    NewProfile();
    SaveEveryFile();
    ExpectGoldens("new");
    ExpectGoldensSurviveALoad("new");
}

TEST_F(SaveGoldenTest, AFullProfileWritesTheGoldenFiles) {
    FullProfile();
    SaveEveryFile();
    ExpectGoldens("full");
    ExpectGoldensSurviveALoad("full");
}

// The cloud archive is plain indented JSON without cell maps.
TEST_F(SaveGoldenTest, TheCloudArchiveOfAFullProfileIsTheGoldenText) {
    FullProfile();
    ASSERT_TRUE(local->PackCloudArchiveData());
    // The archive is read straight from the data folder and compared without Decrypt, so
    // indentation and key order count as well.
    std::string text = ReadWhole(std::filesystem::path(folder) / "cloudArchiveData.json");
    std::filesystem::path golden = GoldenFolder("archive") / "cloudArchiveData.json";
    if (IsWritingGoldens()) {
        std::filesystem::create_directories(golden.parent_path());
        WriteWhole(golden, text);
        return;
    }
    EXPECT_EQ(text, ReadWhole(golden));
}
