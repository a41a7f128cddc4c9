// The table reader's fast path (the flat tree) and nlohmann's tree give the same records, the same
// error text and the same warnings, on every shipped table and on bad and borderline ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DataConfig/ConfigTableReader.h"
#include "Services/DataConfigManager.h"
#include "engine/core/Log.h"
#include "support/FileText.h"

namespace {

// Writes the dictionary as an array of pairs. A JSON object would sort its keys and hide a
// difference in insertion order between the two readings.
template <typename K, typename V>
nlohmann::json DictJson(const OrderedDictionary<K, V>& dict) {
    nlohmann::json pairs = nlohmann::json::array();
    for (const auto& [key, value] : dict) pairs.push_back({static_cast<int>(key), value});
    return pairs;
}

// Every field a record holds after its load, the ones its Init derives included.
template <typename T>
nlohmann::json Whole(const T& record) {
    // This record is written out field by field, while the others start from their own JSON
    // conversion and have the derived members added by name. A new derived field has to be added
    // here too, or a difference in it goes unnoticed.
    if constexpr (std::is_same_v<T, FacilityConfig>) {
        return {{"facilityType", static_cast<int>(record.facilityType)},
                {"index", record.index},
                {"targetLevel", record.targetLevel},
                {"unlockPlayerLevel", record.unlockPlayerLevel},
                {"materials", record.materials},
                {"materialsDict", DictJson(record.materialsDict)},
                {"silverCoin", record.silverCoin}};
    } else {
        nlohmann::json whole = record;
        if constexpr (std::is_same_v<T, LevelConfig>) {
            whole["containerLevelList"] = record.containerLevelList;
            whole["enemyLevelList"] = record.enemyLevelList;
        } else if constexpr (std::is_same_v<T, EnemyConfig>) {
            whole["accessoryIdList"] = record.accessoryIdList;
            whole["propIdList"] = record.propIdList;
        } else if constexpr (std::is_same_v<T, ContainerConfig>) {
            whole["outputItemTypeDict"] = DictJson(record.outputItemTypeDict);
        } else if constexpr (std::is_same_v<T, MapConfig>) {
            whole["containerAppearWeightDict"] = record.containerAppearWeightDict;
        }
        return whole;
    }
}

// Turns a whole list into one string, so that a single comparison covers the number of records,
// their order and each field written by Whole.
template <typename T>
std::string WholeText(const std::vector<T>& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const T& record : records) list.push_back(Whole(record));
    return list.dump();
}

// Reads from the source tree, so the test sees the tables as they are shipped rather than a copy
// made for it.
std::string ReadShipped(const std::string& table) {
    return FileText(std::filesystem::path(RAID_SOURCE_DIR) / "assets" / "DataConfig" / (table + ".json"));
}

// What one reading of a table leaves: the verdict, the error, the lines logged and the records.
struct Outcome {
    // The return value of the reading. The other members are filled whether it is true or false.
    bool isRead = false;
    std::string error;
    std::vector<std::string> logged;
    // The list after the reading as text. When the reading fails this shows the old single record,
    // so a list that was cleared or half filled differs from one that was kept.
    std::string records;
};

// Runs one reading from a fresh start, through the tree alone or through the normal entry that
// tries the fast path first. Both begin with the same list and the same table name, so any
// difference in the outcome comes from the path taken.
template <typename T>
Outcome ReadOnce(const std::string& text, bool isTreeOnly) {
    Outcome outcome;
    // An old list the reading must keep when it fails.
    std::vector<T> records(1);
    // The capture lives only for this call, which keeps the warnings of the two readings apart.
    engine::LogCapture log;
    outcome.isRead = isTreeOnly ? ConfigTableReader::ReadTree(text, "t", records, outcome.error)
                                : ConfigTableReader::Read(text, "t", records, outcome.error);
    for (const auto& line : log.Lines()) outcome.logged.push_back(line.text);
    outcome.records = WholeText(records);
    return outcome;
}

// Takes the tree's outcome as the reference and demands the same four results from the normal
// entry. The isFlat argument then states which path is expected, since equal results alone would
// also come from a fast path that always gave up.
template <typename T>
void ExpectSameBothWays(const std::string& text, bool isFlat) {
    SCOPED_TRACE(text);
    Outcome tree = ReadOnce<T>(text, true);
    Outcome read = ReadOnce<T>(text, false);
    EXPECT_EQ(read.isRead, tree.isRead);
    EXPECT_EQ(read.error, tree.error);
    EXPECT_EQ(read.logged, tree.logged);
    EXPECT_EQ(read.records, tree.records);
    // Tables whose cells are clean are the fast path's to read; anything else is left to the tree.
    EXPECT_EQ(ConfigTableReader::ReadCells<T>(text).has_value(), isFlat);
}

}  // namespace

// Shipped tables must take the fast path, be accepted and log nothing. If one fell back the
// records would still be right, so only the ReadCells check would reveal it.
TEST(ConfigTableReaderTest, EveryShippedTableReadsTheSameRecordsFromTheFlatTree) {
    // The sample is there only to carry the record type, which the lambda takes from it; its value
    // is never read.
    auto check = [](auto sample, const std::string& table) {
        using T = decltype(sample);
        SCOPED_TRACE(table);
        std::string text = ReadShipped(table);
        ASSERT_FALSE(text.empty());
        ASSERT_TRUE(ConfigTableReader::ReadCells<T>(text).has_value())
            << "a shipped table fell back to the tree";
        Outcome tree = ReadOnce<T>(text, true);
        Outcome read = ReadOnce<T>(text, false);
        ASSERT_TRUE(tree.isRead) << tree.error;
        EXPECT_TRUE(read.isRead) << read.error;
        EXPECT_TRUE(tree.logged.empty());
        EXPECT_EQ(read.logged, tree.logged);
        // An empty list is written as two characters, so this makes sure that there were records
        // to compare.
        EXPECT_GT(tree.records.size(), 10u);
        EXPECT_EQ(read.records, tree.records);
    };
    check(WeaponConfig(), "weaponConfig_list");
    check(MapConfig(), "mapConfig_list");
    check(ItemConfig(), "itemConfig_list");
    check(ContainerConfig(), "containerConfig_list");
    check(AccessoryConfig(), "accessoryConfig_list");
    check(ArmorConfig(), "armorConfig_list");
    check(PropConfig(), "propConfig_list");
    check(BackpackConfig(), "backpackConfig_list");
    // The three level tables share one record type, so each is checked by its file name.
    check(LevelConfig(), "normalLevelConfig_list");
    check(LevelConfig(), "secretLevelConfig_list");
    check(LevelConfig(), "topSecretLevelConfig_list");
    check(EnemyConfig(), "enemyConfig_list");
    check(FacilityConfig(), "facilityConfig_list");
    check(TaskConfig(), "taskConfig_list");
}

// Each case holds a table and the path expected to read it. The check is stored as a function,
// which lets tables of different record types stand in one list.
TEST(ConfigTableReaderTest, BadAndBorderlineTablesGiveTheSameErrorWarningsAndRecordsBothWays) {
    struct Case {
        std::function<void(const std::string&, bool)> check;
        std::string text;
        bool isFlat;  // the fast path reads its cells itself
    };
    const auto item = ExpectSameBothWays<ItemConfig>;
    const auto weapon = ExpectSameBothWays<WeaponConfig>;
    const auto map = ExpectSameBothWays<MapConfig>;
    const auto enemy = ExpectSameBothWays<EnemyConfig>;
    const auto facility = ExpectSameBothWays<FacilityConfig>;
    const auto prop = ExpectSameBothWays<PropConfig>;
    const auto task = ExpectSameBothWays<TaskConfig>;
    const auto container = ExpectSameBothWays<ContainerConfig>;
    const auto level = ExpectSameBothWays<LevelConfig>;
    const auto backpack = ExpectSameBothWays<BackpackConfig>;
    // The three cells an item row needs, so that a case fails or passes on the cell it adds. The
    // raw strings use a delimiter because values such as "(1,2)(3,4)" contain a bracket followed
    // by a quote, which would end a plain raw string.
    const std::string ok = R"J("itemId":1,"width":1,"height":1)J";
    // For an integer column what counts is the value, not the spelling: 3.0 and 1e2 are whole and
    // stay on the fast path as 3 and 100, while 12.5 goes to the tree. 3000000000 and -2147483649
    // lie outside 32 bits, the second by just one. Damaged list strings such as "4|?" are still
    // read flat, because the cell itself is a proper string and its content is examined later.
    const Case cases[] = {
        // The whole table.
        {item, "[{" + ok + "}", false},
        {item, "{" + ok + "}", false},
        {item, "[]", true},
        {item, "[1]", false},
        {item, "[{" + ok + "},[]]", false},
        {item, "\xEF\xBB\xBF[{" + ok + "}]", false},
        // A cell of the wrong kind, a fraction or too large a number in an integer column.
        {item, "[{" + ok + R"J(,"price":"贵"}])J", false},
        {item, "[{" + ok + R"J(,"price":12.5}])J", false},
        {item, "[{" + ok + R"J(,"price":3000000000}])J", false},
        {item, "[{" + ok + R"J(,"price":-2147483649}])J", false},
        {item, "[{" + ok + R"J(,"price":1e400}])J", false},
        {item, "[{" + ok + R"J(,"imgSrc":5}])J", false},
        {item, "[{" + ok + R"J(,"isFloating":1}])J", false},
        {item, "[{" + ok + R"J(,"weight":"1.5"}])J", false},
        {item, "[{" + ok + R"J(,"itemName":["a"]}])J", false},
        // Whole numbers written otherwise, a boolean in a number column, unknown and null cells.
        {item, "[{" + ok + R"J(,"price":3.0,"level":1e2,"correlationId":-0,"unlockPlayerLevel":-7}])J", true},
        {item, "[{" + ok + R"J(,"price":true,"weight":false,"isFloating":true}])J", true},
        {item, "[{" + ok + R"J(,"unknown":{"a":[1,{"b":null}]},"itemName":null,"price":null}])J", true},
        {item, "[{" + ok + R"J(,"itemName":"\u4e2d\n\"\\","imgSrc":"Sprites/\u00e9"}])J", true},
        {item, "[{" + ok + R"J(,"itemName":"\ud83d\ude00"}])J", true},
        // A row naming a cell twice: nlohmann keeps the last.
        {item, "[{" + ok + R"J(,"price":1,"price":2}])J", false},
        // Sizes.
        {item, R"J([{"itemId":1,"width":0,"height":1}])J", false},
        {item, R"J([{"itemId":1,"width":2}])J", false},
        {backpack,
         R"J([{"backpackId":1,"itemCapacityWidth":4,"itemCapacityHeight":3,"equipmentCapacityWidth":0,"equipmentCapacityHeight":1}])J",
         false},
        // Enum cells: names, numbers, members that are none, kinds that are no name.
        {item, "[{" + ok + R"J(,"itemType":"食物"},{)J" + ok + R"J(,"itemType":3}])J", true},
        {item, "[{" + ok + R"J(,"itemType":"宝石"}])J", false},
        {item, "[{" + ok + R"J(,"itemType":15}])J", false},
        {item, "[{" + ok + R"J(,"itemType":2.5}])J", false},
        {item, "[{" + ok + R"J(,"itemType":true}])J", false},
        {item, "[{" + ok + R"J(,"itemType":[]}])J", false},
        {weapon,
         R"J([{"weaponId":1,"weaponType":"狙击枪","attackType":2.0,"bodyAttack":40,"attackRate":600.5}])J",
         true},
        {map,
         R"J([{"mapId":1,"exit1Type":"Driveway","entranceType":"BUILDINGWALL","container3AppearWeight":5}])J",
         true},
        // Member-name cells of their own and cells a row survives.
        {facility, R"J([{"facilityType":"medical","materials":"(1,2)(3,4)","targetLevel":2}])J", true},
        {facility, R"J([{"facilityType":"Medical","materials":"(1,1)"}])J", false},
        {facility, R"J([{"facilityType":null}])J", false},
        {facility, R"J([{"facilityType":3}])J", false},
        {facility, R"J([{"facilityType":"server","materials":"(x,1)"}])J", true},
        {facility, R"J([{"facilityType":"server","targetLevel":2.5}])J", false},
        {prop, R"J([{"propId":1,"ammunitionType":"GRENADE"},{"propId":2,"ammunitionType":"Rock"}])J", true},
        {prop, R"J([{"propId":1,"ammunitionType":null,"propType":"治疗","value":12.5}])J", true},
        {prop, R"J([{"propId":1,"ammunitionType":3}])J", false},
        {prop, R"J([{"propId":1,"propType":1.5}])J", false},
        {task,
         R"J([{"taskId":1,"predecessorTaskId":null,"warType":"secret"},{"taskId":2,"predecessorTaskId":7.0}])J",
         true},
        {task, R"J([{"taskId":1,"predecessorTaskId":7.5}])J", false},
        {task, R"J([{"taskId":1,"warType":4}])J", false},
        {enemy, R"J([{"enemyId":1,"accessoryEquipmentString":"4|5","propString":""}])J", true},
        {enemy, R"J([{"enemyId":1,"accessoryEquipmentString":"4|?"}])J", true},
        {container, R"J([{"containerId":1,"outputItemTypeString":"(食物,3)(钥匙,0.5)"}])J", true},
        {container, R"J([{"containerId":1,"outputItemTypeString":""}])J", true},
        {container, R"J([{"containerId":1,"outputItemTypeString":"(食物,很多)"}])J", true},
        {level, R"J([{"levelIndex":1,"containerLevels":"2|3","enemyLevels":"1"}])J", true},
        {level, R"J([{"levelIndex":1,"containerLevels":"2","enemyLevels":""}])J", true},
    };
    // The helper traces the table's text, so a failure names the case although the loop adds
    // nothing itself.
    for (const Case& c : cases) c.check(c.text, c.isFlat);
}

// The fast path holds through the manager too: a bad row still stops the load with the same reason.
TEST(ConfigTableReaderTest, ABadTableAfterCleanOnesStopsTheLoadWithTheTreesReason) {
    std::vector<ItemConfig> items(2);
    std::string fast;
    std::string tree;
    const std::string text =
        R"J([{"itemId":1,"width":1,"height":1},{"itemId":2,"width":1,"height":1,"price":"贵"}])J";
    // The first row is clean and the second has text in the price column, so the fault is met only
    // after a good row has been read. Both entries must refuse the whole table.
    EXPECT_FALSE(ConfigTableReader::Read(text, "itemConfig_list", items, fast));
    EXPECT_FALSE(ConfigTableReader::ReadTree(text, "itemConfig_list", items, tree));
    EXPECT_EQ(fast, tree);
    // Rows are counted from 1, so the second object is reported as row 2. The message also carries
    // the table name passed in and the column, which is what someone editing the table needs to
    // find the cell.
    EXPECT_NE(fast.find("配置表 itemConfig_list 第2行 price 列 加载失败"), std::string::npos) << fast;
    EXPECT_EQ(items.size(), 2u);
}
