// Loading the tables from a scratch resource folder: order, first-match lookups, derived
// questions and what a malformed table does to the load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "Save/FacilityData.h"
#include "Services/DataConfigManager.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "support/ServiceFixture.h"

namespace {

// Writes small JSON tables into a folder of its own, points the resource root there and checks
// what DataConfigManager makes of them. SetUp fills in an empty array for each name listed here,
// so a test writes just the tables it is about before it calls the load. The cases cover lookups
// by key, columns derived from strings, and the difference between a problem that stops the load
// and one that is logged while the row stays. The last test needs no files: it edits the open
// lists directly and compares each lookup with a plain scan.
const char* const tableNames[] = {
    "weaponConfig_list",      "mapConfig_list",         "itemConfig_list",           "containerConfig_list",
    "accessoryConfig_list",   "armorConfig_list",       "propConfig_list",           "backpackConfig_list",
    "normalLevelConfig_list", "secretLevelConfig_list", "topSecretLevelConfig_list", "enemyConfig_list",
    "facilityConfig_list",    "taskConfig_list"};

// A resource root of its own with every table present (empty unless a test writes it).
class DataConfigManagerTest : public testing::Test {
  protected:
    std::filesystem::path root;
    // The resource root is global to the process; it is kept here so that TearDown can hand it
    // back to the tests that follow.
    std::string oldRoot;
    DataConfigManager manager;

    void SetUp() override {
        oldRoot = engine::Resources::Root();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        root = std::filesystem::temp_directory_path() /
               ("raid-config-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left under the same name, since an old table would
        // change the result.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "DataConfig");
        for (const char* name : tableNames) Write(name, "[]");
        engine::Resources::SetRoot(root.string());
    }

    void TearDown() override {
        engine::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }

    // Replaces the whole table. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the load reads it.
    void Write(const std::string& table, const std::string& text) {
        std::ofstream(root / "DataConfig" / (table + ".json"), std::ios::binary) << text;
    }
    // Makes the resource missing, which is a different case from the empty array that SetUp
    // writes.
    void Remove(const std::string& table) {
        std::filesystem::remove(root / "DataConfig" / (table + ".json"));
    }
};

TEST_F(DataConfigManagerTest, LookupsTakeTheFirstRowAndMissingKeysAreZero) {
    // The first row has no itemId and is expected under key 0, the default. The two rows with id 7
    // show that the earlier one wins.
    Write("itemConfig_list",
          R"J([{"itemName":"无键","width":1,"height":1},{"itemId":7,"itemName":"甲","width":1,"height":1},
              {"itemId":7,"itemName":"乙","width":1,"height":1}])J");
    Write("weaponConfig_list", R"J([{"weaponId":3,"weaponName":"A"},{"weaponId":3,"weaponName":"B"}])J");
    Write("taskConfig_list", R"J([{"taskId":2,"taskName":"T","predecessorTaskId":1}])J");
    Write(
        "facilityConfig_list",
        R"J([{"facilityType":"medical","targetLevel":2,"silverCoin":1},{"facilityType":"medical","targetLevel":3},
              {"facilityType":"medical","targetLevel":2,"silverCoin":2}])J");
    ASSERT_TRUE(manager.LoadAllDataConfig()) << manager.GetLoadError();
    EXPECT_TRUE(manager.GetLoadError().empty());

    // A missing key is not an error: the row keeps id 0 and is found under it.
    ASSERT_NE(manager.GetItemConfig(0), nullptr);
    EXPECT_EQ(manager.GetItemConfig(0)->itemName, "无键");
    EXPECT_EQ(manager.GetItemConfig(7)->itemName, "甲");
    EXPECT_EQ(manager.GetItemConfig(7), &manager.itemConfigs[1]);  // the shared record, not a copy
    EXPECT_EQ(manager.GetItemConfig(8), nullptr);
    EXPECT_EQ(manager.GetWeaponConfig(3)->weaponName, "A");
    EXPECT_EQ(manager.GetTaskConfig(2)->predecessorTaskId, 1);
    // Facilities are looked up by type and level together, and of the two rows for medical level 2
    // the first one answers, with silverCoin 1.
    EXPECT_EQ(manager.GetFacilityConfig(FacilityType::medical, 2)->silverCoin, 1);
    EXPECT_NE(manager.GetFacilityConfig(FacilityType::medical, 3), nullptr);
    EXPECT_EQ(manager.GetFacilityConfig(FacilityType::server, 2), nullptr);
    EXPECT_EQ(manager.GetBuffConfig(1), nullptr);
    // None of the tables written here fills the buff list, so a row is added by hand. The lookup
    // just before found nothing, and the new row must be seen without a reload.
    manager.buffConfigs.push_back(BuffConfig{});
    manager.buffConfigs.back().buffId = 1;
    EXPECT_EQ(manager.GetBuffConfig(1), &manager.buffConfigs[0]);
}

TEST_F(DataConfigManagerTest, TopSecretAbove16AnswersWithRow16AndEvacuatesEveryEighth) {
    // Row 16 is marked as an evacuation point on purpose: level 17 must still answer false, which
    // shows that the flag above 16 is worked out and not taken over from the row.
    Write("topSecretLevelConfig_list",
          R"J([{"levelIndex":15,"containerLevels":"4","enemyLevels":"4"},
              {"levelIndex":16,"isEvacuationPoint":true,"containerLevels":"5|5|6","enemyLevels":"6|6","safeBoxLevel":6}])J");
    Write("normalLevelConfig_list", R"J([{"levelIndex":1,"containerLevels":"2","enemyLevels":"1"}])J");
    ASSERT_TRUE(manager.LoadAllDataConfig()) << manager.GetLoadError();

    // Above 16 the values come from row 16 and the flag from the level number: 24 and 32 divide by
    // 8 and are evacuation points, 17 and 25 are not.
    const LevelConfig* level17 = manager.GetTopSecretLevelConfig(17);
    ASSERT_NE(level17, nullptr);
    EXPECT_FALSE(level17->isEvacuationPoint);
    EXPECT_EQ(level17->containerLevelList, (std::vector<int32_t>{5, 5, 6}));
    EXPECT_EQ(level17->safeBoxLevel, 6);
    // Asked for while level17 is still held. The check two lines down needs the two answers to be
    // separate records.
    const LevelConfig* level24 = manager.GetTopSecretLevelConfig(24);
    EXPECT_TRUE(level24->isEvacuationPoint);
    EXPECT_FALSE(level17->isEvacuationPoint);  // an earlier answer does not change
    EXPECT_FALSE(manager.GetTopSecretLevelConfig(25)->isEvacuationPoint);
    EXPECT_TRUE(manager.GetTopSecretLevelConfig(32)->isEvacuationPoint);
    EXPECT_TRUE(manager.GetTopSecretLevelConfig(16)->isEvacuationPoint);  // the table's own flag
    // Level 16 itself gives the table's own record, found at index 1, and not a derived one.
    EXPECT_EQ(manager.GetTopSecretLevelConfig(16), &manager.topSecretLevelConfigs[1]);
    // The fallback works just above 16; a gap below it gives null.
    EXPECT_EQ(manager.GetTopSecretLevelConfig(1), nullptr);
    EXPECT_EQ(manager.GetNormalLevelConfig(13), nullptr);
    EXPECT_EQ(manager.GetSecretLevelConfig(1), nullptr);
}

TEST_F(DataConfigManagerTest, TopSecretAbove16FollowsATableSetByHand) {
    LevelConfig last;
    last.levelIndex = 16;
    last.safeBoxLevel = 2;
    // Set without a load, so the answers above 16 cannot depend on something prepared while
    // loading.
    manager.topSecretLevelConfigs = {last};
    ASSERT_NE(manager.GetTopSecretLevelConfig(40), nullptr);
    EXPECT_EQ(manager.GetTopSecretLevelConfig(40)->safeBoxLevel, 2);
    EXPECT_TRUE(manager.GetTopSecretLevelConfig(40)->isEvacuationPoint);
    // Level 40 has just been answered twice, so an answer kept from before would show up here.
    // With row 16 gone the result must be null.
    manager.topSecretLevelConfigs.clear();
    EXPECT_EQ(manager.GetTopSecretLevelConfig(40), nullptr);
}

TEST_F(DataConfigManagerTest, DerivedQuestions) {
    // The range is the value times 0.288, so 100 gives 28.8.
    EXPECT_FLOAT_EQ(DataConfigManager::GetViewRange(100.0f), 28.8f);
    EXPECT_FLOAT_EQ(DataConfigManager::GetViewRange(1.0f), 0.288f);
    // Levels 2 to 6 have a player level of their own. 0, 1, 7 and 8 give 0, so a level outside the
    // list adds no condition.
    const std::map<int, int> unlock = {{0, 0},  {1, 0},  {2, 5}, {3, 15}, {4, 25},
                                       {5, 40}, {6, 55}, {7, 0}, {8, 0}};
    for (auto [bullet, level] : unlock)
        EXPECT_EQ(DataConfigManager::GetBulletUnlockPlayerLevel(bullet), level);
    EXPECT_FLOAT_EQ(DataConfigManager::GetEnemyHpAddtionPerLevel(WarType::normal), 0.03f);
    EXPECT_FLOAT_EQ(DataConfigManager::GetEnemyHpAddtionPerLevel(WarType::secret), 0.05f);
    EXPECT_FLOAT_EQ(DataConfigManager::GetEnemyHpAddtionPerLevel(WarType::topSecret), 0.1f);
    EXPECT_FLOAT_EQ(DataConfigManager::GetEnemyHpAddtionPerLevel(WarType::none), 0.0f);
}

TEST_F(DataConfigManagerTest, EnemyNoticesOnlyForSpecialKindsAndTheTwoBosses) {
    EnemyConfig enemy;
    // Both a null enemy and an ordinary kind give an empty result, so callers have to test it
    // before they read key or value.
    EXPECT_FALSE(manager.GetEnemyInfo(nullptr));
    EXPECT_FALSE(manager.GetEnemyInfo(&enemy));  // 普通
    enemy.enemyType = EnemyType::盾兵;
    // This is the id of the first boss, set while the kind is still a shield soldier: for the
    // special kinds the kind decides and the id is ignored.
    enemy.enemyId = 49;
    EXPECT_EQ(manager.GetEnemyInfo(&enemy)->key, "盾兵");
    enemy.enemyType = EnemyType::机枪兵;
    EXPECT_EQ(manager.GetEnemyInfo(&enemy)->key, "机枪兵");
    // For the boss kind the id picks the notice: 49 and 50 have one each, and 51 gives none.
    enemy.enemyType = EnemyType::boss;
    EXPECT_EQ(manager.GetEnemyInfo(&enemy)->key, "风叔");
    EXPECT_NE(manager.GetEnemyInfo(&enemy)->value.find("橙色收藏品备用眼镜"), std::string::npos);
    enemy.enemyId = 50;
    EXPECT_EQ(manager.GetEnemyInfo(&enemy)->key, "岩叔");
    EXPECT_NE(manager.GetEnemyInfo(&enemy)->value.find("红色收藏品备用面罩"), std::string::npos);
    enemy.enemyId = 51;
    EXPECT_FALSE(manager.GetEnemyInfo(&enemy));
}

TEST_F(DataConfigManagerTest, CollectionItemsAreLevelSixOfOrdinaryKinds) {
    // Five rows have level 6 and differ in kind; row 3 has an accepted kind but level 5. Rows 2
    // and 5 remain, while the key, the special item and the weapon are left out.
    Write("itemConfig_list",
          R"J([{"itemId":1,"level":6,"itemType":"钥匙","width":1,"height":1},
        {"itemId":2,"level":6,"itemType":"珍惜物品","width":1,"height":1},
        {"itemId":3,"level":5,"itemType":"珍惜物品","width":1,"height":1},
        {"itemId":4,"level":6,"itemType":"特殊物品","width":1,"height":1},
        {"itemId":5,"level":6,"itemType":"食物","width":1,"height":1},
        {"itemId":6,"level":6,"itemType":"武器","width":1,"height":1}])J");
    ASSERT_TRUE(manager.LoadAllDataConfig());
    auto cabinet = manager.GetNormalCollectionItemConfigs();
    // Asserted before the indexing below, which would read past the end of a shorter list. The
    // result keeps the table order.
    ASSERT_EQ(cabinet.size(), 2u);
    EXPECT_EQ(cabinet[0]->itemId, 2);
    EXPECT_EQ(cabinet[1]->itemId, 5);
}

TEST_F(DataConfigManagerTest, LoadRunsInitOfEveryDerivedColumn) {
    // The number in the column name becomes the key of the dictionary, so container3AppearWeight
    // ends up under 3.
    Write("mapConfig_list", R"J([{"mapId":5,"container3AppearWeight":4}])J");
    Write("containerConfig_list", R"J([{"containerId":1,"outputItemTypeString":"(食物,3)"}])J");
    // Lists of ids are split at the bar: "1|2" gives two ids, and "3" without a bar gives a list
    // of one.
    Write("enemyConfig_list", R"J([{"enemyId":1,"accessoryEquipmentString":"1|2","propString":"3"}])J");
    // A pair is written as (key,value), so "(1,2)" means 2 under key 1.
    Write("facilityConfig_list", R"J([{"facilityType":"server","targetLevel":2,"materials":"(1,2)"}])J");
    // Written with a capital B, while the enum member is bangSnap: this column accepts the
    // different case. The facility type does not, as a later test shows.
    Write("propConfig_list", R"J([{"propId":1,"ammunitionType":"BangSnap"}])J");
    ASSERT_TRUE(manager.LoadAllDataConfig());
    EXPECT_EQ(manager.GetMapConfig(5)->containerAppearWeightDict.at(3), 4.0f);
    EXPECT_EQ(manager.GetContainerConfig(1)->outputItemTypeDict.Count(), 1u);
    EXPECT_EQ(manager.GetEnemyConfig(1)->accessoryIdList, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(manager.GetEnemyConfig(1)->propIdList, (std::vector<int32_t>{3}));
    EXPECT_EQ(manager.GetFacilityConfig(FacilityType::server, 2)->materialsDict.At(1), 2);
    EXPECT_EQ(manager.GetPropConfig(1)->ammunitionType, AmmunitionType::bangSnap);
}

// A table that cannot be read stops the load there: earlier tables are in place, it and the
// later ones keep their old lists, and the error names the table, the row and the cell.
TEST_F(DataConfigManagerTest, FatalTableProblemsStopTheLoadAtThatTable) {
    struct Case {
        const char* table;
        const char* text;  // nullptr: the resource is missing
        // Pieces of text that must appear both in the load error and in an error log line. Row
        // numbers are counted from 1, so the second array element is 第2行.
        std::vector<std::string> expected;
    };
    // The first group covers text that does not parse, a missing file, a top level that is no
    // array and cells of the wrong form. The second covers values that a conversion would cut or
    // wrap, such as 12.5 for a whole number or 3000000000, which is more than the 2147483647 an
    // int32_t can hold, and also numbers outside an enum and sizes that are missing or below 1.
    const Case cases[] = {
        {"itemConfig_list", "[{\"itemId\":1},", {"itemConfig_list", "JSON"}},
        {"itemConfig_list", nullptr, {"itemConfig_list", "找不到资源"}},
        {"itemConfig_list", R"({"itemId":1})", {"itemConfig_list", "不是数组"}},
        {"itemConfig_list",
         R"J([{"itemId":1,"width":1,"height":1},{"itemId":2,"width":1,"height":1,"price":"贵"}])J",
         {"itemConfig_list", "第2行", "price"}},
        {"normalLevelConfig_list",
         R"J([{"levelIndex":1,"containerLevels":"2","enemyLevels":"1"},
                                      {"levelIndex":2,"containerLevels":"2|2","enemyLevels":""}])J",
         {"normalLevelConfig_list", "第2行", "enemyLevels"}},
        {"containerConfig_list",
         R"J([{"containerId":1,"outputItemTypeString":"(食物,很多)"}])J",
         {"containerConfig_list", "第1行"}},
        {"facilityConfig_list",
         R"J([{"facilityType":"server","materials":"(x,1)"}])J",
         {"facilityConfig_list", "第1行", "materials"}},
        // Cells that a plain conversion would take silently.
        {"itemConfig_list",
         R"J([{"itemId":1,"width":1,"height":1},{"itemId":2,"width":1,"height":1,"price":12.5}])J",
         {"itemConfig_list", "第2行", "price", "12.5"}},
        {"facilityConfig_list",
         R"J([{"facilityType":"server","targetLevel":2.5,"materials":"(1,1)"}])J",
         {"facilityConfig_list", "第1行", "targetLevel"}},
        {"propConfig_list", R"J([{"propId":1,"level":3000000000}])J", {"propConfig_list", "第1行", "level"}},
        {"itemConfig_list",
         R"J([{"itemId":1,"width":1,"height":1,"itemType":15}])J",
         {"itemConfig_list", "第1行", "itemType", "15"}},
        {"armorConfig_list",
         R"J([{"armorId":1},{"armorId":2,"protectedBodyPart":-1}])J",
         {"armorConfig_list", "第2行", "protectedBodyPart"}},
        {"propConfig_list", R"J([{"propId":1,"propType":1.5}])J", {"propConfig_list", "第1行", "propType"}},
        {"containerConfig_list",
         R"J([{"containerId":1,"outputItemTypeString":"(15,1)"}])J",
         {"containerConfig_list", "第1行", "outputItemTypeString", "15"}},
        {"itemConfig_list",
         R"J([{"itemId":1,"width":0,"height":1}])J",
         {"itemConfig_list", "第1行", "width"}},
        {"itemConfig_list",
         R"J([{"itemId":1,"width":2,"height":-1}])J",
         {"itemConfig_list", "第1行", "height"}},
        {"itemConfig_list", R"J([{"itemId":1,"width":2}])J", {"itemConfig_list", "第1行", "height"}},
        {"backpackConfig_list",
         R"J([{"backpackId":1,"itemCapacityWidth":4,"itemCapacityHeight":3,"equipmentCapacityWidth":0,
               "equipmentCapacityHeight":1}])J",
         {"backpackConfig_list", "第1行", "equipmentCapacityWidth"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // A new manager for each case, so the list sizes checked below come from this load alone.
        DataConfigManager fresh;
        // Puts back the table that the case before broke or removed; otherwise that one would stop
        // the load first.
        for (const char* name : tableNames) Write(name, "[]");
        // One row in the first table and one in the last show how far the load came: the weapon
        // list must have its row, and the task list must not have been replaced by its single row.
        Write("weaponConfig_list", R"J([{"weaponId":1}])J");
        Write("taskConfig_list", R"J([{"taskId":1}])J");
        if (c.text)
            Write(c.table, c.text);
        else
            Remove(c.table);
        fresh.taskConfigs.resize(3);  // "old" list that must survive a failed load

        // Created inside the loop, so a line logged for an earlier case cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_FALSE(fresh.LoadAllDataConfig());
        EXPECT_EQ(fresh.weaponConfigs.size(), 1u);  // the first table came in
        EXPECT_EQ(fresh.taskConfigs.size(), 3u);    // the last table was never reached
        for (const auto& fragment : c.expected) {
            EXPECT_NE(fresh.GetLoadError().find(fragment), std::string::npos) << fresh.GetLoadError();
            EXPECT_TRUE(log.Contains(fragment, engine::LogLevel::Error)) << fragment;
        }
    }
}

TEST_F(DataConfigManagerTest, WrongMemberNameIsLoggedWithTableRowAndCellAndTheLoadGoesOn) {
    // An unknown member name is milder than a number outside the enum, which stops the load: the
    // cell falls back to its default and the rest of the row, here hp 90, is still read.
    Write("enemyConfig_list", R"J([{"enemyId":1},{"enemyId":2,"enemyType":"巨人","hp":90}])J");
    engine::LogCapture log;
    EXPECT_TRUE(manager.LoadAllDataConfig());
    EXPECT_EQ(manager.GetEnemyConfig(2)->enemyType, EnemyType::普通);
    EXPECT_EQ(manager.GetEnemyConfig(2)->hp, 90);
    EXPECT_TRUE(log.Contains("enemyConfig_list 第2行 enemyType", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("巨人", engine::LogLevel::Error));
}

TEST_F(DataConfigManagerTest, SurvivedCellProblemsNameTheirRowAndNullCellsKeepDefaults) {
    // The null name is silent and stays empty, while "4|?" keeps the 4, drops the part that is no
    // number and logs it.
    Write("enemyConfig_list", R"J([{"enemyId":1,"enemyName":null,"accessoryEquipmentString":"4|?"}])J");
    // The second row differs from a valid type by its capital M alone. It becomes none, so a
    // lookup by type and level does not find it as medical.
    Write("facilityConfig_list",
          R"J([{"facilityType":"medical"},{"facilityType":"Medical","materials":"(1,1)"}])J");
    engine::LogCapture log;
    ASSERT_TRUE(manager.LoadAllDataConfig()) << manager.GetLoadError();
    EXPECT_EQ(manager.GetEnemyConfig(1)->accessoryIdList, (std::vector<int32_t>{4}));
    EXPECT_TRUE(manager.GetEnemyConfig(1)->enemyName.empty());
    EXPECT_TRUE(log.Contains("enemyConfig_list 第1行 accessoryEquipmentString", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("facilityConfig_list 第2行 facilityType", engine::LogLevel::Error));
    // Exactly two lines, one for the list cell and one for the facility type. This is what proves
    // that the null cell was not logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(manager.facilityConfigs[1].facilityType, FacilityType::none);
    EXPECT_EQ(manager.facilityConfigs[1].materialsDict.Count(), 1u);  // the row stays in the table
}

// Cells a row survives with its default must still be named, or a typo in a table goes unseen.
TEST_F(DataConfigManagerTest, ANumberForAThrowableKindAndAContainerOfNoKindAreNamed) {
    // Three outcomes in one column: a known name is read, a number is logged and becomes none, and
    // an unknown name becomes none without a log line.
    Write("propConfig_list",
          R"J([{"propId":1,"ammunitionType":"grenade"},{"propId":2,"ammunitionType":3},
               {"propId":3,"ammunitionType":"Rock"}])J");
    // An empty string and one without brackets both give a container with no kinds, and both are
    // logged. The load still succeeds, unlike with the amount 很多 above, which stops it.
    Write(
        "containerConfig_list",
        R"J([{"containerId":1,"outputItemTypeString":"(食物,3)"},{"containerId":2,"outputItemTypeString":""},
               {"containerId":3,"outputItemTypeString":"食物,3"}])J");
    engine::LogCapture log;
    ASSERT_TRUE(manager.LoadAllDataConfig()) << manager.GetLoadError();
    EXPECT_EQ(manager.GetPropConfig(2)->ammunitionType, AmmunitionType::none);
    EXPECT_EQ(manager.GetPropConfig(3)->ammunitionType, AmmunitionType::none);
    EXPECT_TRUE(log.Contains("propConfig_list 第2行 ammunitionType", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("containerConfig_list 第2行 outputItemTypeString", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("containerConfig_list 第3行 outputItemTypeString", engine::LogLevel::Error));
    // A name that is no kind stays silent, and the good rows say nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(manager.containerConfigs.size(), 3u);
}

TEST_F(DataConfigManagerTest, InstanceIsTheManagerTheScenesTableHoldsWhileItLives) {
    ServiceFixture services;
    // A manager of one's own answers its own questions but is not the game's.
    EXPECT_EQ(DataConfigManager::Instance(), nullptr);
    services.Put(&manager);
    EXPECT_EQ(DataConfigManager::Instance(), &manager);
    {
        // The inner block ends this manager while it is still the registered one.
        DataConfigManager other;
        services.Put(&other);
        EXPECT_EQ(DataConfigManager::Instance(), &other);
    }
    // The result is null and not the first manager: the later Put replaced it, and nothing brings
    // it back.
    EXPECT_EQ(DataConfigManager::Instance(), nullptr) << "a manager that ended is never handed out";
}

}  // namespace

// The lookups are indexed; whatever is done to the open lists, each answer stays the first row
// with the key in table order, the same as reading the list from the top.
TEST(DataConfigLookupTest, IndexedLookupsAnswerTheFirstRowInTableOrderAfterAnyEdit) {
    DataConfigManager manager;
    auto item = [](int32_t id, const char* name) {
        ItemConfig config;
        config.itemId = id;
        config.itemName = name;
        return config;
    };
    // The yardstick: a plain scan from the top. It captures the manager by reference, so it sees
    // the list as each step has left it.
    auto firstInOrder = [&](int32_t id) -> const ItemConfig* {
        for (const auto& config : manager.itemConfigs)
            if (config.itemId == id) return &config;
        return nullptr;
    };
    // One edit of the list, with the text that names it in a failure.
    struct Step {
        const char* what;
        std::function<void()> edit;
    };
    // The steps build on each other and their order matters. After filling, the ids are 3, 5, 3,
    // -2; the two in-place edits make them 3, 9, 3, 9, so 9 must answer with index 1. After the
    // reassignment and the erase they are 7, 1, 2, and 7 must now give "f" instead of "e".
    const Step steps[] = {
        {"empty", [] {}},
        {"filled",
         [&] {
             manager.itemConfigs = {item(3, "a"), item(5, "b"), item(3, "c"), item(-2, "d")};
         }},
        {"key changed in place", [&] { manager.itemConfigs[1].itemId = 9; }},
        {"later row moved onto an earlier key", [&] { manager.itemConfigs[3].itemId = 9; }},
        {"same size, same storage, new rows",
         [&] {
             // Four rows replace four, so the vector reuses its storage: neither its size nor its
             // address tells that the content changed.
             manager.itemConfigs = {item(7, "e"), item(7, "f"), item(1, "g"), item(2, "h")};
         }},
        {"first row erased", [&] { manager.itemConfigs.erase(manager.itemConfigs.begin()); }},
        {"scattered ids", [&] { manager.itemConfigs.push_back(item(2'000'000'000, "i")); }},
        {"scattered, key changed in place", [&] { manager.itemConfigs[0].itemId = -2'000'000'000; }},
        {"cleared", [&] { manager.itemConfigs.clear(); }},
    };
    // Holds ids that are present in some steps and gone in others, both extremes, a negative one,
    // and 0, which no row has.
    const int32_t probes[] = {-2'000'000'000, -2, 0, 1, 2, 3, 5, 7, 9, 2'000'000'000};
    for (const Step& step : steps) {
        step.edit();
        // Compares addresses, so an equal copy or a later row with the same id fails. Asking after
        // each step also means that the next edit meets a lookup that has already been used.
        for (int32_t id : probes)
            EXPECT_EQ(manager.GetItemConfig(id), firstInOrder(id)) << step.what << ", id " << id;
    }
}
