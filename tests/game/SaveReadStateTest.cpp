// What the start-up does with each state a save file can be found in: missing beside its .bak, damaged
// with a good or a bad .bak, nested without end, holding values no save can hold, enciphered with
// another key, not readable, or a data folder another instance holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Tools/Encryption/AesEncryption.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Settings.h"
#include "game/SaveFixture.h"

using namespace saveTest;
namespace fs = std::filesystem;

namespace {

// Puts one bad state on disk after a real save, starts the services again and checks which copy
// was loaded, what was set aside and what was logged. After SaveTwice the coins tell the source:
// 3,000,000 comes from the file, 2,000,000 from its .bak. Damage leads to a fallback and a .bad-1
// copy; a wrong key, an unreadable file or a held lock leads to a refusal. FolderContents taken
// before and after shows that a refusal changed nothing. Two tests fork a child, one to die during
// recovery and one to hold the lock.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// following Restart reads it.
void WriteWhole(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every file of the folder with its bytes: "no file touched" means this does not change.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
    std::map<std::string, std::string> files;
    // The lock file is left out because it is no save and may appear just because a process takes
    // the lock. The map sorts by name, so the order of the directory listing doesn't matter.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "raid.lock")
            files[entry.path().filename().string()] = ReadWhole(entry.path().string());
    return files;
}

// Enciphers properly, so that a case tests a bad value and not a bad cipher. The members come
// without braces and at least one is needed after the comma: "silverCoin":-5 becomes
// {"nickName":"a","silverCoin":-5}.
std::string Basic(const std::string& members) {
    return AesEncryption::Encrypt("{\"nickName\":\"a\"," + members + "}");
}

// Refuses reads of one file, matched by its last path component alone, so its .bak stays readable.
// File operations that ask Allow all go ahead.
class DenyReads : public engine::FileFaults {
  public:
    std::string deniedName;
    bool Allow(std::string_view, const std::string&) override { return true; }
    bool DenyRead(const std::string& path) override { return fs::path(path).filename() == deniedName; }
};

}  // namespace

class SaveReadStateTest : public SaveFixture {
  protected:
    // Two saves: the file holds 3,000,000 coins, its .bak 2,000,000.
    void SaveTwice() {
        NewProfile();
        local->basicInformation.silverCoin = 2000000;
        ASSERT_TRUE(local->SaveAllData());
        local->basicInformation.silverCoin = 3000000;
        // This save replaces the file and leaves the earlier 2,000,000 in the .bak.
        ASSERT_TRUE(local->SaveAllData());
    }
    // Callers pass the name with its leading slash, and BadValue::file is written the same way.
    std::string Path(const char* name) const { return PathOf(name); }
};

// ---- damaged values: the file is moved aside and its .bak used ----

struct BadValue {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* file;
    // A function instead of a string, so the text is enciphered when the test runs and not when
    // the parameters are built.
    std::string (*text)();
};

// WithParamInterface adds GetParam to a fixture that also serves plain TEST_F tests.
class SaveBadValueTest : public SaveReadStateTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(SaveBadValueTest, IsDamageAndTheBackupIsUsed) {
    SaveTwice();
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, cup, 4, 0));
    ASSERT_TRUE(local->SaveAllData());  // the warehouse .bak now holds the grid without the cup
    WriteWhole(Path(GetParam().file), GetParam().text());
    // Has to exist before Restart, or the errors of the load would go uncounted.
    engine::LogCapture log;
    Restart();
    EXPECT_FALSE(local->IsStartRefused());
    EXPECT_TRUE(fs::exists(Path(GetParam().file) + ".bad-1"));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    // The slash is part of the comparison. Any other file falls to the warehouse checks, so a case
    // for a third file needs a branch of its own.
    if (std::string(GetParam().file) == "/basicInformation.json") {
        // Still 2,000,000 after the third save: the coins had not changed by then, and unchanged
        // records are not written again, so their .bak was not replaced.
        EXPECT_EQ(local->basicInformation.silverCoin, 2000000);
        EXPECT_GE(local->basicInformation.playerLevel, 1);
    } else {
        EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(cup), 0);
        // The width of the backup's grid; two of the bad texts claim 1000000000 and 1 instead.
        EXPECT_EQ(storage->warehouseItemGridEntity->widthCellCount, 5);
    }
}

// The numbers sit just outside different limits. 18446744073709551615 is above the largest signed
// 64-bit value and would turn into -1 if cast; 4294967296 cut to 32 bits would be 0; -2147483648
// fits an int, so only a range check can refuse it.
INSTANTIATE_TEST_SUITE_P(
    ReadStates, SaveBadValueTest,
    ::testing::Values(
        BadValue{"CoinsBeyondAnyInteger", "/basicInformation.json",
                 [] { return Basic("\"silverCoin\":1e300"); }},
        BadValue{"CoinsOfTwoToTheSixtyFour", "/basicInformation.json",
                 [] { return Basic("\"silverCoin\":18446744073709551615"); }},
        BadValue{"NegativeCoins", "/basicInformation.json", [] { return Basic("\"silverCoin\":-5"); }},
        BadValue{"LevelOfTheSmallestInteger", "/basicInformation.json",
                 [] { return Basic("\"silverCoin\":1,\"playerLevel\":-2147483648"); }},
        BadValue{"LevelBeyondItsField", "/basicInformation.json",
                 [] { return Basic("\"silverCoin\":1,\"playerLevel\":4294967296"); }},
        BadValue{"DeepNesting", "/basicInformation.json",
                 [] {
                     // The brackets are balanced, so only the depth is wrong. A reader that
                     // recurses without a limit could run out of stack here.
                     return AesEncryption::Encrypt("{\"nickName\":" + std::string(50000, '[') +
                                                   std::string(50000, ']') + "}");
                 }},
        BadValue{"HugeGrid", "/warehouseItemGridEntity.json",
                 [] {
                     // The sides multiply to 10^18 cells, so the size has to be refused before
                     // anything is allocated for it.
                     return AesEncryption::Encrypt(
                         "{\"widthCellCount\":1000000000,\"heightCellCount\":1000000000,\"cellMap\":[],"
                         "\"itemStoreDatas\":[]}");
                 }},
        BadValue{"NegativeDurability", "/warehouseItemGridEntity.json",
                 [] {
                     // The width of 5 matches a good grid, which leaves the durability of -3 as
                     // the value under test.
                     return AesEncryption::Encrypt(
                         "{\"widthCellCount\":5,\"heightCellCount\":18,\"itemStoreDatas\":[{\"itemId\":1503,"
                         "\"indexX\":0,"
                         "\"indexY\":0,\"itemEntityData\":{\"itemId\":1503,\"durability\":-3}}]}");
                 }},
        BadValue{
            "CellStateOutOfRange", "/warehouseItemGridEntity.json",
            [] {
                // The map has the one cell its size calls for, so the fault lies in the cell's
                // value, not in the shape.
                return AesEncryption::Encrypt(
                    "{\"widthCellCount\":1,\"heightCellCount\":1,\"cellMap\":[[9]],\"itemStoreDatas\":[]}");
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveReadStateTest, ACollectionCountBelowZeroIsDamage) {
    NewProfile();
    WriteWhole(Path("/collectionDataList.json"),
               AesEncryption::Encrypt("{\"collectionDataList\":[{\"itemId\":1501,\"count\":-4}]}"));
    Restart();
    // A new profile has collected nothing, so a default and a backup would both be empty; what
    // counts is that the entry with -4 was not taken over.
    EXPECT_TRUE(local->collectionDataList.collectionDataList.empty());
    EXPECT_TRUE(fs::exists(Path("/collectionDataList.json") + ".bad-1"));
}

TEST_F(SaveReadStateTest, ADurabilityAboveTheTablesMaximumIsClampedWithAWarning) {
    NewProfile();
    auto armor = NewItem(bodyArmor);  // the table gives 100 points
    // The pair agrees with itself, 140 of 150, and is too high only against the table's 100. Both
    // values are expected to come back as 100.
    armor->maxDurability = 150;
    armor->durability = 140;
    ASSERT_TRUE(storage->warehouseItemGridEntity->AddItem(bodyArmor, false, Vector2Int(0, 0), armor, false));
    ASSERT_TRUE(local->SaveAllData());
    engine::LogCapture log;
    Restart();
    auto stored = storage->warehouseItemGridEntity->GetFirstFoundItemStoreData(bodyArmor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->itemEntityData->maxDurability, 100);
    EXPECT_EQ(stored->itemEntityData->durability, 100);
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
    // Clamping is a correction, not damage, so the file stays in place.
    EXPECT_FALSE(fs::exists(Path("/warehouseItemGridEntity.json") + ".bad-1"));
}

// ---- missing and damaged files ----

TEST_F(SaveReadStateTest, AMissingFileWithABackupFallsBackToTheBackupWithAnError) {
    SaveTwice();
    fs::remove(Path("/basicInformation.json"));
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(local->basicInformation.silverCoin, 2000000);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(notices.size(), 1u);
    // The recovered copy is back under its own name; the .bak is left as it was.
    EXPECT_TRUE(fs::exists(Path("/basicInformation.json")));
    // A second start reads the copy written back by the first and must find the same coins.
    NewServices();
    local->LoadAllData();
    EXPECT_EQ(local->basicInformation.silverCoin, 2000000);
}

TEST_F(SaveReadStateTest, ADamagedFileWithABadBackupGivesTheDefaultAndKeepsBothAside) {
    SaveTwice();
    WriteWhole(Path("/rankedTierData.json"), "garbage!");
    WriteWhole(Path("/rankedTierData.json") + ".bak", "garbage too");
    Restart();
    EXPECT_EQ(local->rankedTierData.tier, 0);
    // Damage to one record doesn't roll back the others: the coins still come from the newer file.
    EXPECT_EQ(local->basicInformation.silverCoin, 3000000);
    EXPECT_EQ(ReadWhole(Path("/rankedTierData.json") + ".bad-1"), "garbage!");
    // Only the main file is renamed; the bad backup keeps its name and its bytes.
    EXPECT_EQ(ReadWhole(Path("/rankedTierData.json") + ".bak"), "garbage too");
}

TEST_F(SaveReadStateTest, TheRecoveredCopyIsWrittenBeforeTheDamagedFileIsMovedAside) {
    SaveTwice();
    WriteWhole(Path("/basicInformation.json"), "damaged");
    // A start killed at each file operation of the recovery, then a clean start: never a new profile.
    for (int step = 0; step < 8; ++step) {
        pid_t child = fork();
        if (child == 0) {
            struct KillAt : engine::FileFaults {
                int target, seen = 0;
                explicit KillAt(int t) : target(t) {}
                bool Allow(std::string_view, const std::string&) override {
                    // Counts operations from 0 and kills before the chosen one is allowed, so step
                    // 2 dies at the third. SIGKILL runs no destructors and flushes nothing, like a
                    // sudden loss of the process.
                    if (seen++ == target) ::kill(::getpid(), SIGKILL);
                    return true;
                }
            } faults(step);
            engine::DataFolder::SetFaults(&faults);
            NewServices();
            local->LoadAllData();
            // Reached when the load needs fewer operations than the step; it ends the child before
            // it can run the rest of the tests.
            std::_Exit(0);
        }
        int status = 0;
        // The child must be gone before the parent loads from the same folder.
        waitpid(child, &status, 0);
        NewServices();
        local->LoadAllData();
        EXPECT_EQ(local->basicInformation.silverCoin, 2000000) << "step " << step;
    }
}

// ---- refusals: nothing is touched ----

TEST_F(SaveReadStateTest, AWrongCipherKeyForEveryFileRefusesToStartAndTouchesNothing) {
    SaveTwice();
    auto before = FolderContents(folder);
    engine::Settings::SetString("saveCipherKey", "0000000000000000");
    Restart();
    // The key goes back before the checks, so that the last Restart and later tests use the usual
    // one.
    engine::Settings::Reset();
    EXPECT_TRUE(local->IsStartRefused());
    EXPECT_NE(local->GetStartRefusal().find("saveCipherKey"), std::string::npos);
    // After a refusal memory doesn't hold the player's profile, so a save that went through would
    // overwrite good files.
    EXPECT_FALSE(local->SaveAllData());
    EXPECT_EQ(FolderContents(folder), before);
    // With the right key the profile is whole again.
    Restart();
    EXPECT_EQ(local->basicInformation.silverCoin, 3000000);
}

TEST_F(SaveReadStateTest, AFileThatMayNotBeReadRefusesToStartNamingIt) {
    SaveTwice();
    auto before = FolderContents(folder);
    DenyReads faults;
    faults.deniedName = "warehouseItemGridEntity.json";
    engine::DataFolder::SetFaults(&faults);
    Restart();
    // Cleared before the checks because faults is a local object and DataFolder was given only its
    // address.
    engine::DataFolder::SetFaults(nullptr);
    EXPECT_TRUE(local->IsStartRefused());
    EXPECT_NE(local->GetStartRefusal().find(Path("/warehouseItemGridEntity.json")), std::string::npos);
    EXPECT_EQ(FolderContents(folder), before);
}

TEST_F(SaveReadStateTest, AFileWithoutReadPermissionRefusesToStart) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file; the injected permission error covers this";
    SaveTwice();
    fs::permissions(Path("/taskDataList.json"), fs::perms::none);
    Restart();
    // Restored before the checks, so the file is ordinary again whatever they find.
    fs::permissions(Path("/taskDataList.json"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(local->IsStartRefused());
    // A file that can't be read is not treated as damaged, so it isn't moved aside.
    EXPECT_FALSE(fs::exists(Path("/taskDataList.json") + ".bad-1"));
}

TEST_F(SaveReadStateTest, ASecondInstanceOnTheSameFolderIsRefused) {
    SaveTwice();
    auto before = FolderContents(folder);
    // Another process holding the folder: its own open file description of the lock.
    pid_t child = fork();
    if (child == 0) {
        int fd = ::open(Path("/raid.lock").c_str(), O_RDWR | O_CREAT, 0644);
        // Blocks until the parent lets go of its own lock below, then holds the folder until the
        // child is killed.
        flock(fd, LOCK_EX);
        ::pause();
        std::_Exit(0);
    }
    engine::DataFolder::SetRoot(folder + "/../");  // drop this process's own lock
    engine::DataFolder::SetRoot(folder);
    // Waits up to about a second, 200 tries of 5 ms, for the child to take the lock. A failed
    // non-blocking flock means it is held; a probe that gets the lock gives it up again on close.
    for (int i = 0; i < 200; ++i) {
        int probe = ::open(Path("/raid.lock").c_str(), O_RDWR);
        bool isHeld = probe >= 0 && flock(probe, LOCK_EX | LOCK_NB) != 0;
        if (probe >= 0) ::close(probe);
        if (isHeld) break;
        ::usleep(5000);
    }
    Restart();
    ::kill(child, SIGKILL);
    // The child is killed only after Restart, so the lock was held during the whole start, and is
    // reaped here.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(local->IsStartRefused());
    EXPECT_NE(local->GetStartRefusal().find(folder), std::string::npos);
    EXPECT_EQ(FolderContents(folder), before);
}

// ---- the start-up rebuild and coins ----

TEST_F(SaveReadStateTest, TheRebuildLeavesOutUnknownWarehouseItemsAndLogsWhatItMails) {
    NewProfile();
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, cup, 0, 0));
    // An id a content update removed from the item table.
    auto unknown = std::make_shared<ItemStoreData>();
    unknown->itemId = 999999;
    unknown->indexX = 2;
    unknown->itemEntityData = std::make_shared<ItemEntityData>(999999);
    // Pushed straight into the list, past the grid's own placing methods. Only indexX is set, and
    // the warning is expected to name cell (2, 0).
    storage->warehouseItemGridEntity->itemStoreDatas.push_back(unknown);
    ASSERT_TRUE(Put(storage->backpackItemGridEntity, goldBar, 2, 2));
    ASSERT_TRUE(local->SaveAllData());
    // The backpack is taken off in the file: its item no longer fits and is mailed.
    storage->backpackSlot = std::make_shared<EquipmentSlot>();
    // Saves the equipment record alone, so the backpack file still holds the gold bar while the
    // slot is already empty.
    ASSERT_TRUE(local->SaveMainPlayerEquipmentData());
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(999999), 0);
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(cup), 1);
    // One mail only: the unknown item is dropped, not mailed. ASSERT stops the test before the
    // list is indexed if it is empty.
    ASSERT_EQ(local->mailDataList.mailDataList.size(), 1u);
    EXPECT_EQ(local->mailDataList.mailDataList[0]->targetId, goldBar);
    EXPECT_TRUE(log.Contains("999999", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("warehouseItemGridEntity (2, 0)", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("backpackItemGridEntity (2, 2)", engine::LogLevel::Warning));
}

TEST(SilverCoinTest, CoinsSaturateAndANegativePriceNeverPays) {
    BasicInformation basic;
    basic.silverCoin = INT64_MAX - 5;
    // A plain sum would pass INT64_MAX by 995, and signed overflow is undefined, so the balance
    // has to stop at the maximum.
    basic.AddSilverCoin(1000);
    EXPECT_EQ(basic.silverCoin, INT64_MAX);
    basic.silverCoin = 100;
    // Subtracting -50 would raise 100 to 150. The price is refused instead, and adding -50 changes
    // nothing either, so 100 remains.
    EXPECT_FALSE(basic.ConsumeSilverCoin(-50));
    basic.AddSilverCoin(-50);
    EXPECT_EQ(basic.silverCoin, 100);
}
