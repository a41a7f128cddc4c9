// The draws that build a raid level: level records per difficulty, containers, barriers, exits and
// the next map; and the encounter roll while searching.
#include <gtest/gtest.h>

#include "Battle/EncounterRoll.h"
#include "Grid/ItemGridEntity.h"
#include "GridTestFixture.h"
#include "Map/LevelLayout.h"
#include "engine/core/Random.h"

namespace {

// Gives the tests a map that weights container kinds 3 and 4 equally, while just kind 3 gets a
// config row. The map stays a fixture member and is passed by pointer; it is not added to
// config->mapConfigs, so the next-map test fills that table itself.
class LevelLayoutTest : public GridTestFixture {
  protected:
    MapConfig map;

    void SetUp() override {
        GridTestFixture::SetUp();
        map.mapId = 5;
        map.containerAppearWeightDict = {{3, 1.0f}, {4, 1.0f}};
        ContainerConfig kind;
        kind.containerId = 3;
        config->containerConfigs.push_back(kind);
    }

    static LevelConfig Level(int levelIndex, std::vector<int> containerLevels, int safeBoxLevel = 0,
                             bool isEvacuationPoint = false) {
        LevelConfig level;
        level.levelIndex = levelIndex;
        level.containerLevelList = std::move(containerLevels);
        level.safeBoxLevel = safeBoxLevel;
        level.isEvacuationPoint = isEvacuationPoint;
        return level;
    }
};

TEST_F(LevelLayoutTest, LevelRecordPerDifficulty) {
    config->normalLevelConfigs = {Level(1, {1}), Level(2, {2})};
    config->secretLevelConfigs = {Level(1, {3})};
    // The stored flag is false on purpose. Level 24 below must still report an evacuation point,
    // so the answer has to come from the level number (24 = 3 * 8) and not from this record.
    config->topSecretLevelConfigs = {Level(16, {4, 4}, 0, false)};
    EXPECT_EQ(LevelLayout::GetCurrentLevelConfig(WarType::normal, 2)->containerLevelList[0], 2);
    // A raid without a difficulty reads the same table as a normal one.
    EXPECT_EQ(LevelLayout::GetCurrentLevelConfig(WarType::none, 1)->containerLevelList[0], 1);
    EXPECT_EQ(LevelLayout::GetCurrentLevelConfig(WarType::secret, 1)->containerLevelList[0], 3);
    // Callers have to expect null here: unlike the top-secret raid, the normal and secret tables
    // do not carry on with their last record.
    EXPECT_EQ(LevelLayout::GetCurrentLevelConfig(WarType::normal, 3), nullptr);  // past the table
    EXPECT_EQ(LevelLayout::GetCurrentLevelConfig(WarType::secret, 2), nullptr);
    // Above 16 the top-secret raid goes on with level 16's record, evacuating on multiples of 8.
    EXPECT_TRUE(LevelLayout::GetCurrentLevelConfig(WarType::topSecret, 24)->isEvacuationPoint);
    EXPECT_FALSE(LevelLayout::GetCurrentLevelConfig(WarType::topSecret, 25)->isEvacuationPoint);
    EXPECT_EQ(LevelLayout::GetCurrentLevelConfig(WarType::topSecret, 99)->containerLevelList.size(), 2u);
}

// Each placed container takes its quality from the level list by position. A safe box replaces the
// third container and brings its own level: in the last case the list says 4, but the box has kind
// 17 and quality 3.
TEST_F(LevelLayoutTest, ContainersFollowTheLevelRecord) {
    struct Case {
        LevelConfig level;
        int layoutDraw;
        std::vector<std::pair<int, int>> kindAndQuality;
    };
    const Case cases[] = {
        {Level(1, {1, 2, 3, 4}), 0, {{3, 1}, {3, 2}, {3, 3}}},   // four levels still place three
        {Level(1, {2, 5}, 3), 3, {{3, 2}, {3, 5}}},              // two: never a safe box
        {Level(1, {1, 2, 4}, 3), 4, {{3, 1}, {3, 2}, {17, 3}}},  // the third becomes the safe box
    };
    for (const auto& c : cases) {
        engine::ScopedRandom random;
        // The scripted draw is the zero-based index of the layout, so a draw of 3 must give the
        // positions of ContainerLayouts()[3].
        random->PushInt(c.layoutDraw);
        auto placed = LevelLayout::GenerateContainer(&map, &c.level, 0.0f);
        // Must hold before the loop, which uses the placed index on both the expected list and the
        // layout.
        ASSERT_EQ(placed.size(), c.kindAndQuality.size());
        const auto& layout = LevelLayout::ContainerLayouts()[static_cast<size_t>(c.layoutDraw)];
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].containerData.containerConfigId, c.kindAndQuality[i].first);
            EXPECT_EQ(placed[i].containerData.quality, c.kindAndQuality[i].second);
            EXPECT_EQ(placed[i].position.x, layout[i].x);
            EXPECT_EQ(placed[i].position.y, layout[i].y);
            ASSERT_NE(placed[i].containerData.outputItemGridEntity, nullptr);
        }
    }
    // Layout 5 in the table: (9, -4), (11, -1.5), (13, -4).
    EXPECT_EQ(LevelLayout::ContainerLayouts()[4][1].y, -1.5f);
    EXPECT_EQ(LevelLayout::ContainerLayouts()[4][2].x, 13.0f);
}

TEST_F(LevelLayoutTest, NoContainersWithoutWeightsOrLevels) {
    engine::ScopedRandom random;
    // Three levels and a safe box level would normally place a safe box too, so the empty results
    // show that it is not placed on its own when the weights or the map are missing.
    LevelConfig withSafeBox = Level(1, {1, 2, 3}, 4);
    MapConfig zero = map;
    // An entry that exists but weighs 0 leaves nothing to draw from, and must give an empty result
    // like a missing level does.
    zero.containerAppearWeightDict = {{3, 0.0f}};
    EXPECT_TRUE(LevelLayout::GenerateContainer(&zero, &withSafeBox, 0.0f).empty());
    EXPECT_TRUE(LevelLayout::GenerateContainer(&map, nullptr, 0.0f).empty());
    EXPECT_TRUE(LevelLayout::GenerateContainer(nullptr, &withSafeBox, 0.0f).empty());
    LevelConfig empty = Level(1, {});
    EXPECT_TRUE(LevelLayout::GenerateContainer(&map, &empty, 0.0f).empty());
}

TEST_F(LevelLayoutTest, BarrierNamesFollowTheMap) {
    MapConfig indoor = map;
    indoor.isIndoor = true;
    struct Case {
        const MapConfig* map;
        int layoutDraw;
        int nameDraw;
        size_t count;
        const char* name;
    };
    // The name shows which list was used, because the same name sits at different draws: 轮胎 is
    // draw 1 on the outdoor map but 2 without a map, and 桌子 is draw 3 indoors but 7 without a map.
    // The layouts also differ in size, from three to five barriers.
    const Case cases[] = {
        {&indoor, 0, 3, 3, "桌子"},  {&map, 5, 1, 4, "轮胎"},    {&map, 14, 0, 5, "金属垃圾桶"},
        {nullptr, 10, 7, 5, "桌子"}, {nullptr, 2, 2, 3, "轮胎"},
    };
    for (const auto& c : cases) {
        engine::ScopedRandom random;
        // The queue has to match the order of use: one draw for the layout, then one name draw for
        // each barrier in it.
        random->PushInt(c.layoutDraw);
        for (size_t i = 0; i < c.count; ++i) random->PushInt(c.nameDraw);
        auto placed = LevelLayout::GenerateBarrier(c.map);
        ASSERT_EQ(placed.size(), c.count);
        for (size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(placed[i].barrierName, c.name);
            EXPECT_EQ(placed[i].position.x,
                      LevelLayout::BarrierLayouts()[static_cast<size_t>(c.layoutDraw)][i].x);
        }
    }
    EXPECT_EQ(LevelLayout::BarrierLayouts()[14][4].y, -4.06f);
}

TEST_F(LevelLayoutTest, ExitDrawForcedAndPeriodicEvacuation) {
    using E = ExitType;
    LevelConfig plain = Level(3, {1});
    LevelConfig evacuating = Level(16, {1}, 0, true);
    struct Case {
        const LevelConfig* level;
        WarType warType;
        int levelIndex;
        int draw;
        std::vector<E> types;
    };
    // On an evacuation level the draw is the index of the exit that evacuates: 1 gives the second,
    // 0 the first. Level 12 of a normal raid and level 20 of a secret one turn both exits into
    // evacuation points, even with a plain or null record. The top-secret raid does so at neither
    // level.
    const Case cases[] = {
        {&plain, WarType::normal, 3, 0, {E::nextLevel, E::nextLevel}},
        {&evacuating, WarType::normal, 8, 1, {E::nextLevel, E::evacuationPoint}},
        {&evacuating, WarType::secret, 8, 0, {E::evacuationPoint, E::nextLevel}},
        {&plain, WarType::normal, 12, 0, {E::evacuationPoint, E::evacuationPoint}},
        {nullptr, WarType::normal, 12, 0, {E::evacuationPoint, E::evacuationPoint}},
        {nullptr, WarType::secret, 20, 0, {E::evacuationPoint, E::evacuationPoint}},
        {nullptr, WarType::secret, 12, 0, {E::nextLevel, E::nextLevel}},
        {nullptr, WarType::topSecret, 12, 0, {E::nextLevel, E::nextLevel}},
        {&plain, WarType::topSecret, 20, 0, {E::nextLevel, E::nextLevel}},
    };
    for (const auto& c : cases) {
        engine::ScopedRandom random;
        random->PushInt(c.draw);
        auto exits = LevelLayout::GenerateExit(c.level, c.warType, c.levelIndex, 2, 2);
        EXPECT_EQ(exits.exitTypeList, c.types) << "level " << c.levelIndex;
        for (size_t i = 0; i < 2; ++i) {
            // The icons follow the exit type, so one exit shows either the evacuation icon or the
            // skull, not both.
            EXPECT_EQ(exits.isShowEvacuationIcon[i], c.types[i] == E::evacuationPoint);
            EXPECT_EQ(exits.isShowSkullIcon[i], c.types[i] == E::nextLevel);
        }
    }
    // A top-secret raid at level 24 has exactly one evacuation exit, at level 25 none.
    config->topSecretLevelConfigs = {Level(16, {1})};
    // Joins the two steps: the record made for the level number carries the evacuation flag, and
    // GenerateExit turns that flag into one exit. 24 is a multiple of 8 and 25 is not.
    for (int levelIndex : {24, 25}) {
        engine::ScopedRandom random;
        random->PushInt(1);
        auto exits =
            LevelLayout::GenerateExit(LevelLayout::GetCurrentLevelConfig(WarType::topSecret, levelIndex),
                                      WarType::topSecret, levelIndex, 2, 2);
        int evacuations = 0;
        for (E type : exits.exitTypeList) evacuations += type == E::evacuationPoint;
        EXPECT_EQ(evacuations, levelIndex == 24 ? 1 : 0);
    }
}

// The next map is drawn among the maps whose entrance type equals the type of the chosen exit.
// Exit 1 of map 5 is a driveway, which maps 5 and 6 match, so draw 0 gives 5 and draw 1 gives 6.
// When nothing matches, or there is no current map, the result is map 1.
TEST_F(LevelLayoutTest, NextMapBehindAnExit) {
    auto addMap = [&](int id, EntranceType entrance, EntranceType exit1, EntranceType exit2) {
        MapConfig m;
        m.mapId = id;
        m.entranceType = entrance;
        m.exit1Type = exit1;
        m.exit2Type = exit2;
        config->mapConfigs.push_back(m);
    };
    addMap(1, EntranceType::none, EntranceType::none, EntranceType::none);
    addMap(5, EntranceType::driveway, EntranceType::driveway, EntranceType::woodenWall);
    addMap(6, EntranceType::driveway, EntranceType::none, EntranceType::none);
    addMap(7, EntranceType::buildingWall, EntranceType::none, EntranceType::none);
    // Fetched after the last addMap, because a push_back may move the stored maps and leave an
    // earlier pointer dangling.
    const MapConfig* current = config->GetMapConfig(5);
    struct Case {
        const MapConfig* map;
        int exitIndex;
        int draw;
        int next;
    };
    const Case cases[] = {
        {current, 1, 0, 5},                      // the current map may come again
        {current, 1, 1, 6}, {current, 2, 0, 1},  // no map enters from a wooden wall
        {current, 3, 0, 1},                      // no such exit: entrance none matches map 1 only
        {nullptr, 1, 1, 1},
    };
    for (const auto& c : cases) {
        engine::ScopedRandom random;
        random->PushInt(c.draw);
        EXPECT_EQ(LevelLayout::GetNextMapId(c.map, c.exitIndex), c.next) << "exit " << c.exitIndex;
    }
}

// The chances are percentages that rise in steps with the level; the rows include levels on both
// sides of several steps, such as 7 and 8 or 19 and 20. Without a difficulty the chance stays at 1
// for all the levels listed.
TEST(EncounterRoll, ChancePerDifficultyAndLevel) {
    struct Row {
        int level;
        float normal, secret, topSecret;
    };
    const Row rows[] = {
        {1, 1, 2, 3.333f},  {2, 2, 3, 4},       {5, 2, 3, 4.667f},  {7, 2, 4, 5.333f},
        {8, 3, 4, 6},       {11, 3, 5, 6.667f}, {12, 3, 5, 7.333f}, {15, 4, 6, 8},
        {16, 4, 6, 8.667f}, {19, 4, 7, 9.333f}, {20, 5, 7, 10},     {21, 5, 7, 10},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(EncounterRoll::GetEncounterChance(WarType::normal, row.level), row.normal) << row.level;
        EXPECT_EQ(EncounterRoll::GetEncounterChance(WarType::secret, row.level), row.secret) << row.level;
        // The top-secret values are thirds, such as 3.333 for 10/3, so they are compared with a
        // tolerance instead of exactly.
        EXPECT_NEAR(EncounterRoll::GetEncounterChance(WarType::topSecret, row.level), row.topSecret, 1e-3f);
        EXPECT_EQ(EncounterRoll::GetEncounterChance(WarType::none, row.level), 1.0f);
    }
}

TEST(EncounterRoll, GraceTimeThenOneRollPerSecond) {
    EncounterRoll roll;
    // The grace time shrinks with the difficulty, from 5 seconds to 3 to none. The normal reset
    // comes last because the frame count below depends on its 5 seconds.
    roll.ResetForLevel(WarType::secret);
    EXPECT_EQ(roll.willNotEncounterTimer(), 3.0f);
    roll.ResetForLevel(WarType::topSecret);
    EXPECT_EQ(roll.willNotEncounterTimer(), 0.0f);
    roll.ResetForLevel(WarType::normal);
    EXPECT_EQ(roll.willNotEncounterTimer(), 5.0f);

    engine::ScopedRandom random;
    // Normal level 1 has a chance of 1 percent, and the comparison is strict: the first roll draws
    // exactly the limit and fails, the second is just under it.
    random->PushUnit(0.01f);   // 1 %: not below 0.01
    random->PushUnit(0.009f);  // below: the encounter starts
    int frames = 0, rolls = 0;
    bool isStarted = false;
    // The frame limit ends the test with a failure instead of an endless loop if no roll ever
    // succeeds.
    while (!isStarted && frames < 1000) {
        ++frames;
        float before = roll.encounterTimer();
        isStarted = roll.Searching(0.5f, WarType::normal, 1, 3);
        // The timer counts up and falls back when a roll is made, so a drop across one call marks
        // a roll. This is why the value is read before Searching.
        if (roll.encounterTimer() < before) ++rolls;
    }
    // 10 frames of grace (5 s), then a roll every second: after 12 and 14 frames.
    EXPECT_TRUE(isStarted);
    EXPECT_EQ(frames, 14);
    EXPECT_EQ(rolls, 2);
    roll.BeginEncounter();
    EXPECT_TRUE(roll.isInEncounter());
    // A draw of 0 would pass any roll with a positive chance, so the false results come from the
    // running encounter and not from bad luck.
    random->PushUnit(0.0f);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(roll.Searching(1.0f, WarType::normal, 1, 3));
}

// Uses the harshest setting, with no grace time and a 10 percent chance at level 20. No value is
// queued, and the boss box at the end starts an encounter under the same conditions, so the
// container id alone makes the difference.
TEST(EncounterRoll, LootBoxOfAFallenRoleNeverStartsOne) {
    engine::ScopedRandom random;
    EncounterRoll roll;
    roll.ResetForLevel(WarType::topSecret);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(roll.Searching(1.0f, WarType::topSecret, 20, ContainerConfig::roleLootBoxContainerId));
    // A boss's box can: a draw at 0 is below 10 %.
    EXPECT_TRUE(roll.Searching(1.0f, WarType::topSecret, 20, ContainerConfig::bossLootBoxContainerId));
}

}  // namespace
