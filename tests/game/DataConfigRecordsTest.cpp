// Rules of the configuration records: cell parsers, enum cells and the records' own operations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DataConfig/ConfigCellError.h"
#include "DataConfig/ContainerConfig.h"
#include "DataConfig/EnemyConfig.h"
#include "DataConfig/FacilityConfig.h"
#include "DataConfig/LevelConfig.h"
#include "DataConfig/MapConfig.h"
#include "DataConfig/PropConfig.h"
#include "DataConfig/TaskConfig.h"
#include "DataConfig/WeaponConfig.h"
#include "Save/FacilityData.h"
#include "Tools/Parse/ParseToDictionary.h"
#include "engine/core/Log.h"

using nlohmann::json;

// Init splits a cell at the bars and keeps the written order. The spaces in "1| 2 |-3" are dropped
// before the number is read, and a negative entry is kept like any other.
TEST(DataConfigLevelList, StrictListsParseInOrder) {
    LevelConfig level;
    level.containerLevels = "2|3|4";
    level.enemyLevels = "1| 2 |-3";
    level.Init();
    EXPECT_EQ(level.containerLevelList, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(level.enemyLevelList, (std::vector<int32_t>{1, 2, -3}));
}

// These lists are strict: one bad entry refuses the whole cell, in contrast to the tolerant lists
// of EnemyConfig. The thrown message has to contain the column name, as that is what leads from
// the error back to the table cell.
TEST(DataConfigLevelList, EveryMalformedCellThrowsNamingTheCell) {
    struct Case {
        const char* containers;
        const char* enemies;
        const char* cell;
    };
    // An empty cell is an error here, not an empty list. A doubled or trailing bar leaves an empty
    // entry, which is refused too, and 99999999999 is beyond the int32_t limit of 2147483647.
    // Where the bad cell is enemyLevels, containerLevels is valid, so the error can come from
    // nowhere else.
    for (const Case& c : {Case{"2|2", "", "enemyLevels"}, Case{"", "1", "containerLevels"},
                          Case{"2||2", "1", "containerLevels"}, Case{"2|2|", "1", "containerLevels"},
                          Case{"2|x", "1", "containerLevels"}, Case{"2", "1.5", "enemyLevels"},
                          Case{"2", "99999999999", "enemyLevels"}}) {
        LevelConfig level;
        level.containerLevels = c.containers;
        level.enemyLevels = c.enemies;
        // The message is inspected, which EXPECT_THROW would not allow. ADD_FAILURE does not end
        // the test, so the remaining cases still run.
        try {
            level.Init();
            ADD_FAILURE() << "no error for " << c.containers << " / " << c.enemies;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.cell), std::string::npos) << e.what();
        }
    }
}

// A tolerant list keeps what was read before the bad entry and drops the rest: "3|x|5" gives {3},
// without the readable 5. The failure stays inside its own cell, so propString still gives both of
// its numbers.
TEST(DataConfigEnemyList, TolerantListStopsAtTheBadEntryAndLogsOnce) {
    engine::LogCapture log;
    EnemyConfig enemy;
    enemy.accessoryEquipmentString = "3|x|5";
    enemy.propString = "7|8";
    enemy.Init();
    EXPECT_EQ(enemy.accessoryIdList, (std::vector<int32_t>{3}));
    EXPECT_EQ(enemy.propIdList, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The log line quotes the whole cell rather than just the "x", so the text can be searched for
    // in the table.
    EXPECT_TRUE(log.Contains("3|x|5", engine::LogLevel::Error));
}

// Reading from an empty object leaves accessoryEquipmentString at its default, while propString is
// set to "" by hand. Both ways of having no text must give an empty list, and neither counts as an
// error.
TEST(DataConfigEnemyList, EmptyCellsGiveEmptyListsSilently) {
    engine::LogCapture log;
    EnemyConfig enemy = json::object().get<EnemyConfig>();
    enemy.propString = "";
    enemy.Init();
    EXPECT_TRUE(enemy.accessoryIdList.empty());
    EXPECT_TRUE(enemy.propIdList.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Letter case does not matter for this cell: "flashbomb" finds flashBomb. An unknown name and a
// missing key both end as none without an error in the log, unlike facilityType, whose fallback is
// logged.
TEST(DataConfigMemberCell, AmmunitionTypeIgnoresCaseAndFallsBackSilently) {
    engine::LogCapture log;
    EXPECT_EQ(json({{"ammunitionType", "GRENADE"}}).get<PropConfig>().ammunitionType,
              AmmunitionType::grenade);
    EXPECT_EQ(json({{"ammunitionType", "flashbomb"}}).get<PropConfig>().ammunitionType,
              AmmunitionType::flashBomb);
    EXPECT_EQ(json({{"ammunitionType", "rocket"}}).get<PropConfig>().ammunitionType, AmmunitionType::none);
    EXPECT_EQ(json::object().get<PropConfig>().ammunitionType, AmmunitionType::none);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The capture spans the whole test, so the counts are running totals: 0 after the exact name, 1
// after the wrongly capitalised one, 2 after the missing key. An absent facilityType is therefore
// reported just like a wrong one.
TEST(DataConfigMemberCell, FacilityTypeIsCaseSensitiveAndLogsItsFallback) {
    engine::LogCapture log;
    EXPECT_EQ(json({{"facilityType", "workbench"}}).get<FacilityConfig>().facilityType,
              FacilityType::workbench);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(json({{"facilityType", "Workbench"}}).get<FacilityConfig>().facilityType, FacilityType::none);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(json::object().get<FacilityConfig>().facilityType, FacilityType::none);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// An enum column accepts the member's name or its number, so 2 reads as N连发. A column the record
// does not know is ignored, and fields without a key keep their defaults.
TEST(DataConfigEnumColumn, TakesNumberOrMemberNameAndMissingKeysKeepDefaults) {
    auto weapon =
        json({{"weaponType", "狙击枪"}, {"attackType", 2}, {"unknownColumn", 5}}).get<WeaponConfig>();
    EXPECT_EQ(weapon.weaponType, WeaponType::狙击枪);
    EXPECT_EQ(weapon.attackType, AttackType::N连发);
    EXPECT_EQ(weapon.weaponId, 0);
    EXPECT_TRUE(weapon.weaponName.empty());
    auto task = json({{"warType", "secret"}}).get<TaskConfig>();
    EXPECT_EQ(task.warType, WarType::secret);
    // A missing key and an explicit null both leave the optional empty, but 0 is stored as a
    // value. Code that tests for a predecessor has to use has_value, since comparing with 0 would
    // mix up the two cases.
    EXPECT_FALSE(task.predecessorTaskId.has_value());
    EXPECT_EQ(json({{"predecessorTaskId", nullptr}}).get<TaskConfig>().predecessorTaskId, std::nullopt);
    EXPECT_EQ(json({{"predecessorTaskId", 0}}).get<TaskConfig>().predecessorTaskId, 0);
}

// Whole numbers written as 3.0 and members given by number still read; the refusals name their cell.
TEST(DataConfigStrictCells, WholeNumbersAndMemberNumbersRead) {
    // A number with a zero fraction is accepted for an integer field, so 4.0 becomes 4, while
    // weight keeps its fraction as a float.
    auto item = json({{"itemId", 4.0}, {"itemType", 14}, {"width", 2}, {"height", 3}, {"weight", 0.5}})
                    .get<ItemConfig>();
    EXPECT_EQ(item.itemId, 4);
    EXPECT_EQ(item.itemType, ItemType::特殊物品);
    EXPECT_FLOAT_EQ(item.weight, 0.5f);
    auto task = json({{"predecessorTaskId", 7.0}, {"warType", 3}}).get<TaskConfig>();
    EXPECT_EQ(task.predecessorTaskId, 7);
    EXPECT_EQ(task.warType, WarType::topSecret);
    // 7.5 is refused rather than cut down to 7. FAIL ends the test if nothing is thrown, and the
    // error carries the column name separately from its message.
    try {
        (void)json({{"predecessorTaskId", 7.5}}).get<TaskConfig>();
        FAIL();
    } catch (const ConfigCellError& error) {
        EXPECT_EQ(error.CellName(), "predecessorTaskId");
    }
    // Number 3 was read as topSecret above, but 4 is refused instead of being cast to a value
    // without a member.
    try {
        (void)json({{"warType", 4}}).get<TaskConfig>();
        FAIL();
    } catch (const ConfigCellError& error) {
        EXPECT_EQ(error.CellName(), "warType");
    }
}

// A wrong member name does not stop the record from being read: the field falls back to 普通 and the
// problem is collected between Begin and End. The entry holds the cell text as written and a
// message naming the enum type.
TEST(DataConfigEnumColumn, WrongMemberNameReportsAndKeepsMemberZero) {
    ConfigReadReport::Begin();
    auto enemy = json({{"enemyType", "龙"}}).get<EnemyConfig>();
    auto bad = ConfigReadReport::End();
    EXPECT_EQ(enemy.enemyType, EnemyType::普通);
    // An ASSERT is needed here because the next lines index bad[0], which would be out of range on
    // an empty report.
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].text, "龙");
    EXPECT_NE(bad[0].message.find("EnemyType"), std::string::npos);
}

// Init gathers the numbered weight columns into a map keyed by the container number, leaving out
// zero and negative weights. Columns 2 and 4 stay, while 1 with weight 0 and 16 with weight -3 are
// dropped.
TEST(DataConfigMap, InitKeepsPositiveWeightsInKindOrder) {
    MapConfig map;
    map.container1AppearWeight = 0;
    map.container2AppearWeight = 5;
    map.container4AppearWeight = 2;
    map.container16AppearWeight = -3;
    map.Init();
    EXPECT_EQ(map.containerAppearWeightDict, (std::map<int32_t, float>{{2, 5.0f}, {4, 2.0f}}));
    // The exit types are set after Init has run, so the lookup must read the fields directly and
    // not a table built by Init. Exits count from 1, and number 0 gives none rather than an error.
    map.exit1Type = EntranceType::driveway;
    map.exit2Type = EntranceType::woodenWall;
    EXPECT_EQ(map.GetExitEntranceType(1), EntranceType::driveway);
    EXPECT_EQ(map.GetExitEntranceType(2), EntranceType::woodenWall);
    EXPECT_EQ(map.GetExitEntranceType(3), EntranceType::none);
    EXPECT_EQ(map.GetExitEntranceType(0), EntranceType::none);
}

TEST(DataConfigPairCells, ContainerAndFacilityPairListsParse) {
    ContainerConfig container;
    // The first pair uses full-width brackets and the others plain ones, and both forms are
    // accepted. 食物 appears twice on purpose.
    container.outputItemTypeString = "（食物,2.5）(钥匙,1)(食物,4)";
    container.Init();
    ASSERT_EQ(container.outputItemTypeDict.Count(), 2u);
    // The repeated key replaces the value but keeps its first position: 食物 stays at index 0 with 4
    // in place of 2.5, and 钥匙 stays at index 1.
    EXPECT_EQ(container.outputItemTypeDict[0].first, ItemType::食物);
    EXPECT_FLOAT_EQ(container.outputItemTypeDict[0].second, 4.0f);  // later keys win
    EXPECT_EQ(container.outputItemTypeDict[1].first, ItemType::钥匙);

    FacilityConfig facility;
    // Spaces inside a pair are ignored. Entries come back in written order, 40 before 12, not
    // sorted by key.
    facility.materials = "(40,3)( 12 , 1 )";
    facility.Init();
    EXPECT_EQ(facility.materialsDict.Entries(), (std::vector<std::pair<int32_t, int32_t>>{{40, 3}, {12, 1}}));

    // A value that is not a number and an unknown type name both make Init throw, so pair cells
    // are as strict as the level lists.
    facility.materials = "(12,three)";
    EXPECT_THROW(facility.Init(), std::exception);
    container.outputItemTypeString = "(不存在的类型,1)";
    EXPECT_THROW(container.Init(), std::exception);
}

// The level picks one of the numbered columns, and the three getters differ in which levels they
// know and in what they return outside them.
TEST(DataConfigWeapon, BulletColumnsByLevel) {
    WeaponConfig weapon;
    weapon.lv2BulletPrice = 2;
    weapon.lv3BulletPrice = 3;
    weapon.lv4BulletPrice = 4;
    weapon.lv5BulletPrice = 5;
    weapon.lv6BulletPrice = 6;
    weapon.lv1BulletImageSrc = "b1";
    weapon.lv2BulletImageSrc = "b2";
    weapon.lv7BulletImageSrc = "b7";
    weapon.lv1BulletPelletCount = 0;
    weapon.lv2BulletPelletCount = 6;
    weapon.lv7BulletPelletCount = -2;
    // Prices exist for levels 2 to 6. Level 1 and levels out of range cost 0, so the caller gets a
    // number instead of an error.
    for (int level = 2; level <= 6; ++level) EXPECT_EQ(weapon.GetBulletPrice(level), level);
    for (int level : {0, 1, 7, 8, -1}) EXPECT_EQ(weapon.GetBulletPrice(level), 0);
    // Images cover levels 1 to 7, and a level outside that range falls back to the level 1 image,
    // so 0 and 8 both give "b1".
    EXPECT_EQ(weapon.GetBulletImageSrc(0), "b1");
    EXPECT_EQ(weapon.GetBulletImageSrc(1), "b1");
    EXPECT_EQ(weapon.GetBulletImageSrc(2), "b2");
    EXPECT_EQ(weapon.GetBulletImageSrc(7), "b7");
    EXPECT_EQ(weapon.GetBulletImageSrc(8), "b1");
    // The pellet count has a floor of 1: the stored 0 of level 1 and -2 of level 7 both come back
    // as 1, as does the unknown level 9.
    EXPECT_EQ(weapon.GetBulletPelletCount(1), 1);
    EXPECT_EQ(weapon.GetBulletPelletCount(2), 6);
    EXPECT_EQ(weapon.GetBulletPelletCount(7), 1);
    EXPECT_EQ(weapon.GetBulletPelletCount(9), 1);
}

// The prop type selects the wording. Healing and armour repair append the value without needless
// decimals, so 50.0 is shown as 50 and 12.5 stays as it is.
TEST(DataConfigProp, EffectDescriptions) {
    PropConfig prop;
    prop.propType = PropType::治疗;
    prop.value = 50.0f;
    EXPECT_EQ(prop.GetPropEffectDescription(), "血量恢复：50");
    prop.value = 12.5f;
    EXPECT_EQ(prop.GetPropEffectDescription(), "血量恢复：12.5");
    prop.propType = PropType::护甲维修;
    EXPECT_EQ(prop.GetPropEffectDescription(), "护甲恢复：12.5");
    // The value is still 12.5 here but does not show up: a throwable takes its text from its
    // ammunition type alone. A type without a description, such as 止痛药, gives an empty string.
    prop.propType = PropType::投掷物;
    prop.ammunitionType = AmmunitionType::grenade;
    EXPECT_EQ(prop.GetPropEffectDescription(), "落地后2s爆炸，对腿部和胸部都造成100伤害。");
    prop.propType = PropType::止痛药;
    EXPECT_EQ(prop.GetPropEffectDescription(), "");
    EXPECT_EQ(PropConfig::GetAmmunitionTypeDescription(AmmunitionType::none), "暂时不想发挥的投掷物");
    EXPECT_EQ(EnumExtensions::GetDescription(AmmunitionType::highExplosiveShell), "震撼弹");
}
