// The change tracking of saves, checked from outside: random play and saves, then a new program reads
// the folder, and every record it finds equals what was in memory at the last save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "game/SaveFixture.h"

using namespace saveTest;

namespace {

// Plays random changes into a profile, saves it, then starts the test program again on the same
// folder and compares the records it dumps with those in memory. A separate process is used so
// that nothing still held in memory can stand in for what is on disk. These two environment
// variables hand the helper its data folder and output file; without both it skips itself, so an
// ordinary run passes it by. RecordsOf builds the JSON on both sides, which keeps keys and layout
// alike. Fixed seeds make a failure repeatable.
constexpr const char* helperDirVariable = "RAID_SAVE_HELPER_DIR";
constexpr const char* helperOutVariable = "RAID_SAVE_HELPER_OUT";

// Named records come from LocalStorage as JSON; the five grids are converted from the live objects
// in storage, so none of their pointers may be null when this is called.
nlohmann::json RecordsOf(const LocalStorage& local, const GameDataStorage& storage) {
    nlohmann::json all;
    for (const char* name : {"BasicInformation", "RankedTierData", "FacilityData", "CollectionDataList",
                             "MailDataList", "TaskDataList", "SettingData", "MainPlayerEquipmentData"})
        all[name] = local.GetRecordJson(name);
    all["warehouse"] = *storage.warehouseItemGridEntity;
    all["backpack"] = *storage.backpackItemGridEntity;
    all["safeBox"] = *storage.safeBoxItemGridEntity;
    all["weapon"] = *storage.weaponItemGridEntity;
    all["bulletCarrier"] = *storage.bulletCarrierItemGridEntity;
    return all;
}

}  // namespace

// Run only as the helper program started by the test below: reads the folder and writes the records.
class SaveProcessHelper : public SaveFixture {};

TEST_F(SaveProcessHelper, DumpRecords) {
    const char* dir = std::getenv(helperDirVariable);
    const char* out = std::getenv(helperOutVariable);
    if (!dir || !out) GTEST_SKIP() << "only run by SavePropertyTest in a new process";
    // The root is moved before NewServices and the load, so that they work on the parent's folder
    // and not on the one this fixture set up.
    engine::DataFolder::SetRoot(dir);
    NewServices();
    local->LoadAllData();
    // A refused start fails this test, and the parent sees that as a non-zero exit status.
    ASSERT_FALSE(local->IsStartRefused()) << local->GetStartRefusal();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // process exits.
    std::ofstream(out) << RecordsOf(*local, *storage).dump();
}

class SavePropertyTest : public SaveFixture {
  protected:
    // Draws an item, a grid and one of ten actions. Item and grid are drawn even when the action
    // ignores them, so adding or moving a draw changes what every seed plays. The upper bound of
    // Range is exclusive: Range(0, 10) gives 0 to 9, and 9 lands in default.
    void RandomStep() {
        const int ids[] = {rifle,      pistol,  scope, helmet3, bodyArmor, heal1,
                           painkiller, goldBar, watch, cup,     crate};
        int id = ids[engine::Random::Range(0, static_cast<int>(std::size(ids)))];
        // Built anew at each step, so it follows storage if a grid object has been replaced.
        std::shared_ptr<ItemGridEntity> grids[] = {
            storage->warehouseItemGridEntity, storage->backpackItemGridEntity, storage->safeBoxItemGridEntity,
            storage->weaponItemGridEntity, storage->bulletCarrierItemGridEntity};
        auto& grid = grids[engine::Random::Range(0, 5)];
        switch (engine::Random::Range(0, 10)) {
            case 0:
                // The result is ignored: an item that finds no room leaves memory as it was, and
                // memory is what the files are compared with.
                grid->TryAddItem(id, NewItem(id), false);
                break;
            case 1:
                if (!grid->itemStoreDatas.empty())
                    grid->RemoveFirstFoundItem(grid->itemStoreDatas.front()->itemId);
                break;
            case 2:
                // Changes the item in place without going through a grid method, so the save has
                // to notice the change by itself.
                if (!grid->itemStoreDatas.empty() && grid->itemStoreDatas.back()->itemEntityData)
                    grid->itemStoreDatas.back()->itemEntityData->durability = engine::Random::Range(0, 50);
                break;
            case 3:
                local->basicInformation.AddSilverCoin(engine::Random::Range(0, 100000));
                break;
            case 4:
                local->basicInformation.ConsumeSilverCoin(engine::Random::Range(0, 100000));
                break;
            case 5:
                storage->SendItemToEmail(id, NewItem(id));
                break;
            case 6:
                local->rankedTierData.score = engine::Random::Range(0, 90);
                break;
            case 7:
                local->collectionDataList.AddCollectionCount(id, 1);
                break;
            case 8:
                storage->SetEquipment(EquipmentType::helmet,
                                      engine::Random::Range(0, 2) ? NewItem(helmet4) : nullptr);
                break;
            default:
                local->taskDataList.taskDataList.push_back(TaskData(id, TaskStatuType::inProgress, 0));
                break;
        }
    }

    nlohmann::json ReadInNewProgram() {
        // Placed beside the data folder, not in it, so the helper finds only save files there.
        std::string out =
            folder + "/../" + std::filesystem::path(folder).filename().string() + "-records.json";
        std::string keep = folder;
        // The new program must take the folder's lock itself.
        engine::DataFolder::SetRoot(folder + "-unlocked");
        pid_t child = fork();
        if (child == 0) {
            // Set in the child only, so the parent's environment stays unchanged for later tests.
            setenv(helperDirVariable, keep.c_str(), 1);
            setenv(helperOutVariable, out.c_str(), 1);
            // Runs this same test program again, with the filter narrowed to the helper.
            execl("/proc/self/exe", "game_tests", "--gtest_filter=SaveProcessHelper.DumpRecords", nullptr);
            // Reached only if execl fails. _Exit keeps the forked copy from running the parent's
            // exit handlers or carrying on with its tests.
            std::_Exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Goes back to the real folder only after the child has ended and let go of it.
        engine::DataFolder::SetRoot(keep);
        std::error_code ec;
        std::filesystem::remove_all(keep + "-unlocked", ec);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        std::filesystem::remove(out, ec);
        // With exceptions off, broken or empty text gives a discarded value, which the caller's
        // is_object check reports together with the seed.
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
};

TEST_F(SavePropertyTest, AfterRandomPlayAndSavesANewProgramReadsExactlyWhatWasInMemory) {
    for (uint64_t seed : {11u, 12u, 13u}) {
        engine::Random::Seed(seed);
        NewProfile();
        storage->ReGenerateWeaponItemGridEntity();
        storage->ReGenerateBulletCarrierItemGridEntity();
        // Several rounds, so that later saves start from files where only some records are out of
        // date.
        for (int round = 0; round < 4; ++round) {
            int steps = engine::Random::Range(1, 12);
            for (int i = 0; i < steps; ++i) RandomStep();
            // Both kinds of multi-file save; the coins-only one must still carry the grids.
            ASSERT_TRUE(engine::Random::Range(0, 2) ? local->SaveAllData() : local->SaveBasicInformation());
            // SaveBasicInformation leaves ranks, facilities, collection and tasks to the next full save.
            ASSERT_TRUE(local->SaveAllData());
        }
        nlohmann::json memory = RecordsOf(*local, *storage);
        nlohmann::json read = ReadInNewProgram();
        ASSERT_TRUE(read.is_object()) << "seed " << seed;
        for (auto it = memory.begin(); it != memory.end(); ++it) {
            if (it.key() == "SettingData") continue;  // written only at a raid start
            // A key missing from the dump reads as null here and so counts as a difference.
            EXPECT_EQ(read[it.key()], it.value()) << it.key() << " seed " << seed;
        }
    }
}
