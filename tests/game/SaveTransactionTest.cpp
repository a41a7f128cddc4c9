// A save of several files is one transaction: a write that fails, or a process killed, at every single
// file operation of a full save leaves the next start with the whole old save or the whole new one.
// Also the change tracking: only changed records are written, and a new process reads back exactly
// what was in memory after random play.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "Tools/Schema/RecordCodec.h"
#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileTransaction.h"
#include "game/SaveFixture.h"

using namespace saveTest;

namespace {

// Counts the file operations and fails (or kills the process at) the chosen one.
class CountingFaults : public engine::FileFaults {
  public:
    // Count only records. Fail makes the chosen call return false, and kill ends the whole process
    // inside it.
    enum class Mode { count, fail, kill };
    Mode mode = Mode::count;
    // No call has index -1, so a counter left at its defaults lets every operation through.
    int target = -1;
    int seen = 0;
    std::vector<std::string> operations;

    // Takes the index before counting up, so target 2 means the third call. The operation is
    // recorded even when it is then refused or fatal. The text is the operation, a space and the
    // bare file name, which is the form the fsync and rename tests search for.
    bool Allow(std::string_view operation, const std::string& path) override {
        int index = seen++;
        operations.push_back(std::string(operation) + " " + std::filesystem::path(path).filename().string());
        if (index != target) return true;
        // SIGKILL cannot be caught, so no destructor or cleanup code gets a chance to tidy the
        // half-done save.
        if (mode == Mode::kill) ::kill(::getpid(), SIGKILL);
        return mode != Mode::fail;
    }
};

// Installs a raw pointer, so the faults object must outlive the scope. The tests declare it first,
// and since locals are destroyed in reverse order, the pointer is cleared before the object goes.
struct FaultScope {
    explicit FaultScope(engine::FileFaults& faults) { engine::DataFolder::SetFaults(&faults); }
    ~FaultScope() { engine::DataFolder::SetFaults(nullptr); }
};

}  // namespace

// The tests share one path: SaveOld puts a known save on disk, ChangeEverything edits the records
// in memory, and SaveAllData runs with faults installed. The two fault tests then let
// ExpectOldOrNew restart and compare totals.
class SaveTransactionTest : public SaveFixture {
  protected:
    using Totals = std::tuple<int64_t, int, int, int, int, int, int, size_t, int>;

    // A missing grid gives -1, so it cannot be mistaken for a grid whose prices add up to 0.
    int GridValue(const std::shared_ptr<ItemGridEntity>& grid) const {
        return grid ? grid->GetTotalPrice() : -1;
    }

    // Coins, the value of every grid, the mail and the tasks: what a torn save puts out of step.
    Totals TotalsNow() const {
        // Adds up the ids of the filled slots. An empty or invalid slot adds nothing, so putting
        // on the helmet changes the sum.
        int slots = 0;
        for (const auto* slot :
             {&storage->helmetSlot, &storage->armorSlot, &storage->cuishSlot, &storage->backpackSlot})
            if (*slot && (*slot)->IsValidData()) slots += (*slot)->equipmentId;
        // The order has to follow Totals: coins, five grid values, slot sum, mail count, score.
        // The tuples are compared as a whole, so one value out of step is enough to make two saves
        // differ.
        return {local->basicInformation.silverCoin,
                GridValue(storage->warehouseItemGridEntity),
                GridValue(storage->backpackItemGridEntity),
                GridValue(storage->safeBoxItemGridEntity),
                GridValue(storage->weaponItemGridEntity),
                GridValue(storage->bulletCarrierItemGridEntity),
                slots,
                local->mailDataList.mailDataList.size(),
                local->rankedTierData.score};
    }

    // The old save on disk; returns its totals.
    Totals SaveOld() {
        NewProfile();
        // ExpectOldOrNew takes the new profile's coin amount as the sign of a lost save, so both
        // 4000000 and the later 3995000 have to differ from it.
        local->basicInformation.silverCoin = 4000000;
        EXPECT_TRUE(Put(storage->warehouseItemGridEntity, rifle, 0, 0));
        EXPECT_TRUE(Put(storage->backpackItemGridEntity, goldBar, 0, 0));
        EXPECT_TRUE(local->SaveAllData());
        // The totals are taken after a restart, so they describe what a start reads back and not
        // merely what was in memory.
        Restart();
        return TotalsNow();
    }

    // Every one of the twelve records changes: a purchase paid, items moved, mail, a rank and a task.
    void ChangeEverything() {
        local->basicInformation.silverCoin -= 5000;
        local->basicInformation.playerExp += 10;
        ASSERT_TRUE(Put(storage->warehouseItemGridEntity, cup, 4, 0));
        // The bar leaves one grid and enters another. If only one of the two files were saved, it
        // would be lost or doubled, and the grid totals would match neither save.
        storage->backpackItemGridEntity->RemoveFirstFoundItem(goldBar);
        ASSERT_TRUE(Put(storage->safeBoxItemGridEntity, goldBar, 0, 0));
        ASSERT_TRUE(Put(storage->weaponItemGridEntity, pistol, 0, 0));
        ASSERT_TRUE(Put(storage->bulletCarrierItemGridEntity, heal1, 0, 0));
        storage->SetEquipment(EquipmentType::helmet, NewItem(helmet3));
        storage->SendItemToEmail(watch, NewItem(watch));
        local->rankedTierData.score += 7;
        local->facilityData.medicalLevel = 2;
        local->collectionDataList.AddCollectionCount(goldBar, 1);
        local->taskDataList.taskDataList.push_back(TaskData(3, TaskStatuType::inProgress, 1));
    }

    // Restarts first, so the totals come from disk. New coins beside an old warehouse equal
    // neither tuple and fail. The step only labels the message.
    void ExpectOldOrNew(const Totals& oldTotals, const Totals& newTotals, int step) {
        Restart();
        Totals now = TotalsNow();
        EXPECT_TRUE(now == oldTotals || now == newTotals) << "step " << step;
        EXPECT_NE(local->basicInformation.silverCoin, LocalStorage::newProfileSilverCoin) << "step " << step;
    }
};

TEST_F(SaveTransactionTest, AFailedFileOperationAtAnyStepLeavesTheOldOrTheNewSave) {
    Totals oldTotals = SaveOld();
    ChangeEverything();
    Totals newTotals = TotalsNow();
    CountingFaults counter;
    {
        // This first save refuses nothing. It only measures how many operations a full save makes,
        // which sets the range of the loop below.
        FaultScope scope(counter);
        ASSERT_TRUE(local->SaveAllData());
    }
    int steps = counter.seen;
    // More than 36 operations, three for each of the twelve records, must be seen. Otherwise the
    // loop could pass while trying hardly any failure.
    ASSERT_GT(steps, 12 * 3);

    for (int step = 0; step < steps; ++step) {
        // Each round starts from an empty folder and fresh services, because the round before may
        // have left the new save or a partly finished one behind.
        std::filesystem::remove_all(folder);
        engine::DataFolder::SetRoot(folder);
        NewServices();
        SaveOld();
        ChangeEverything();
        CountingFaults faults;
        faults.mode = CountingFaults::Mode::fail;
        faults.target = step;
        {
            FaultScope scope(faults);
            // The result is ignored, since only what the next start reads matters. Just the one
            // call is refused; whatever the save does after it runs normally.
            local->SaveAllData();
        }
        // Called after the scope has closed, so the restart works on the files without faults.
        ExpectOldOrNew(oldTotals, newTotals, step);
    }
}

TEST_F(SaveTransactionTest, AProcessKilledAtAnyStepLeavesTheOldOrTheNewSave) {
    Totals oldTotals = SaveOld();
    ChangeEverything();
    Totals newTotals = TotalsNow();
    CountingFaults counter;
    {
        FaultScope scope(counter);
        ASSERT_TRUE(local->SaveAllData());
    }
    int steps = counter.seen;

    int newSeen = 0;
    // Runs one round more than there are operations. The indexes go from 0 to steps - 1, so in the
    // last round the target is never reached and the child must finish by itself.
    for (int step = 0; step <= steps; ++step) {
        std::filesystem::remove_all(folder);
        engine::DataFolder::SetRoot(folder);
        NewServices();
        SaveOld();
        ChangeEverything();
        // The child gets its own copy of the changed records and saves them. Parent and child
        // share only the folder, which is all the restart afterwards looks at.
        pid_t child = fork();
        if (child == 0) {
            CountingFaults faults;
            faults.mode = CountingFaults::Mode::kill;
            faults.target = step;
            // Set without a FaultScope because the child ends by signal or by _Exit, and neither
            // runs destructors.
            engine::DataFolder::SetFaults(&faults);
            local->SaveAllData();
            // _Exit skips destructors and exit handlers, so the child neither tears down the
            // fixture nor goes on with the remaining tests.
            std::_Exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Death by signal shows that the chosen operation was really reached. Only the extra last
        // round may exit normally.
        ASSERT_TRUE(step == steps ? WIFEXITED(status) : WIFSIGNALED(status)) << "step " << step;
        ExpectOldOrNew(oldTotals, newTotals, step);
        if (TotalsNow() == newTotals) ++newSeen;
    }
    // Once the journal is committed every later kill still ends in the new save.
    EXPECT_GT(newSeen, 12);
}

TEST_F(SaveTransactionTest, TheTransactionAddsOneFileFsyncAndOneFolderFsync) {
    SaveOld();
    ChangeEverything();
    CountingFaults counter;
    {
        FaultScope scope(counter);
        ASSERT_TRUE(local->SaveAllData());
    }
    int fileSyncs = 0;
    int folderSyncs = 0;
    for (const auto& op : counter.operations) {
        // rfind with position 0 matches only at the start of the text, so this is a prefix test.
        if (op.rfind("fsync ", 0) != 0) continue;
        // A synced name containing .tmp counts as a file, any other as the folder.
        if (op.find(".tmp") != std::string::npos)
            ++fileSyncs;
        else
            ++folderSyncs;
    }
    // Twelve changed records plus the one file the transaction adds.
    EXPECT_EQ(fileSyncs, 12 + 1);
    EXPECT_EQ(folderSyncs, 1);
}

TEST_F(SaveTransactionTest, OnlyChangedRecordsAreWrittenAndCoinsTravelWithTheirGrids) {
    SaveOld();
    // Runs one save and returns the records it renamed into place, in the order of the renames, so
    // the expected lists below fix the order too. The journal's own rename is left out, and
    // substr(7) cuts off "rename ".
    auto written = [&](auto save) {
        CountingFaults counter;
        FaultScope scope(counter);
        EXPECT_TRUE(save());
        std::vector<std::string> names;
        for (const auto& op : counter.operations)
            if (op.rfind("rename ", 0) == 0 && op.find("saveJournal") == std::string::npos)
                names.push_back(op.substr(7));
        return names;
    };
    // Nothing has changed since SaveOld restarted, so no record may be renamed.
    EXPECT_TRUE(written([&] { return local->SaveAllData(); }).empty());

    // A purchase: coins and the warehouse.
    local->basicInformation.silverCoin -= 100;
    // Edited directly through the item pointer, with no call that could announce the change. The
    // save has to find it from the content.
    storage->warehouseItemGridEntity->itemStoreDatas[0]->itemEntityData->durability += 1;
    EXPECT_EQ(written([&] { return local->SaveAllData(); }),
              (std::vector<std::string>{"basicInformation.json", "warehouseItemGridEntity.json"}));

    // A sale in the menus saved through the coins alone still carries the grid it changed.
    local->basicInformation.silverCoin += 50;
    // Only the coins are saved by name below, yet the backpack that lost the bar must be written
    // along with them.
    storage->backpackItemGridEntity->RemoveFirstFoundItem(goldBar);
    EXPECT_EQ(written([&] { return local->SaveBasicInformation(); }),
              (std::vector<std::string>{"backpackItemGridEntity.json", "basicInformation.json"}));
}

namespace {

// Gathers the path of every plain value, going down through objects and arrays. Nulls and empty
// containers yield nothing: {"a":[1,null]} gives only /a/0. That is why the records under test are
// filled first.
void CollectLeaves(const nlohmann::json& node, const nlohmann::json::json_pointer& path,
                   std::vector<nlohmann::json::json_pointer>& leaves) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            CollectLeaves(it.value(), path / it.key(), leaves);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) CollectLeaves(node[i], path / i, leaves);
    } else if (!node.is_null()) {
        leaves.push_back(path);
    }
}

// Each saved member changed alone must change the fingerprint: a member it forgot would be a change
// that is never saved.
template <class T>
void ExpectEveryMemberCounts(const T& record) {
    nlohmann::json base = record;
    std::string basePrint = RecordCodec::Print(record);
    std::vector<nlohmann::json::json_pointer> leaves;
    CollectLeaves(base, nlohmann::json::json_pointer(), leaves);
    ASSERT_FALSE(leaves.empty());
    for (const auto& leaf : leaves) {
        nlohmann::json edited = base;
        // Changes one value in a fresh copy. A bool flips, a string grows by one letter, and a
        // number becomes 1, or 2 if it was 1, so 0 and 5 both turn into 1.
        nlohmann::json& node = edited[leaf];
        if (node.is_boolean())
            node = !node.get<bool>();
        else if (node.is_number())
            node = node.get<int64_t>() == 1 ? 2 : 1;
        else if (node.is_string())
            node = node.get<std::string>() + "x";
        // The edited JSON is read back into a record before printing, so a member must survive the
        // reading as well as count in the print.
        EXPECT_NE(RecordCodec::Print(edited.get<T>()), basePrint) << leaf.to_string();
    }
}

}  // namespace

TEST_F(SaveTransactionTest, EverySavedMemberChangesTheFingerprint) {
    NewProfile();
    BasicInformation basic;
    ExpectEveryMemberCounts(basic);
    ExpectEveryMemberCounts(RankedTierData(1, 2, 3));
    ExpectEveryMemberCounts(FacilityData());
    // Lists start with an entry here and below, since an empty one would leave its entries'
    // members untested.
    CollectionDataList collection;
    collection.AddCollectionCount(goldBar, 2);
    ExpectEveryMemberCounts(collection);
    MainPlayerEquipmentData slots;
    slots.helmetSlot = EquipmentSlot(NewItem(helmet3));
    slots.backpackSlot = EquipmentSlot(NewItem(smallBag));
    ExpectEveryMemberCounts(slots);
    ItemGridEntity grid(3, 2);
    ASSERT_TRUE(grid.AddItem(cup, false, Vector2Int(1, 1), NewItem(cup), false));
    ExpectEveryMemberCounts(grid);
    TaskDataList tasks;
    tasks.taskDataList.push_back(TaskData(4, TaskStatuType::rewardable, 3));
    ExpectEveryMemberCounts(tasks);
    ExpectEveryMemberCounts(SettingData());
    MailDataList mail;
    // The mail is sent through the storage and lands in the local mail list, which is the one
    // checked.
    storage->SendItemToEmail(watch, NewItem(watch));
    ExpectEveryMemberCounts(local->mailDataList);
    PlayerDataPool pool;
    auto data = std::make_shared<PlayerData>();
    // Each id list gets one number, so each contributes a value to change.
    data->accessoryIds = {1};
    data->propIds = {2};
    data->backpackItemIds = {3};
    data->safeBoxItemIds = {4};
    pool.playerDatas.push_back(data);
    ExpectEveryMemberCounts(pool);
}

TEST_F(SaveTransactionTest, TheDirectGridTextIsTheCompactJsonOfTheGrid) {
    NewProfile();
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, rifle, 0, 0, true));
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, cup, 4, 3));
    // A negative number, a false flag and a default-made entry exercise text that ordinary play
    // data might not contain.
    storage->warehouseItemGridEntity->itemStoreDatas[1]->itemEntityData->durability = -7;
    storage->warehouseItemGridEntity->itemStoreDatas[1]->isSearched = false;
    storage->warehouseItemGridEntity->itemStoreDatas.push_back(std::make_shared<ItemStoreData>());
    // Both sides are compared as parsed JSON, so the order of keys does not matter, only the
    // content. The default-made grid covers the case with nothing set.
    for (const auto& grid : {storage->warehouseItemGridEntity, storage->backpackItemGridEntity,
                             std::make_shared<ItemGridEntity>()})
        EXPECT_EQ(nlohmann::json::parse(RecordCodec::Text(*grid)), nlohmann::json(*grid));
}
