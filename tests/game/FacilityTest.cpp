// Facility levels, their effects and texts, and the level-up materials and condition.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Grid/ItemGridEntity.h"
#include "GridTestFixture.h"
#include "Save/BasicInformation.h"
#include "Save/FacilityData.h"
#include "Services/DataConfigManager.h"
#include "support/ServiceFixture.h"

namespace {

// Two levels are set by hand and the other facilities keep what a new FacilityData starts with, so
// the test covers stored levels, defaults and values that name no facility.
TEST(FacilityTest, LevelsAndLimits) {
    FacilityData facility;
    facility.workbenchLevel = 4;
    facility.fitnessAreaLevel = 13;
    EXPECT_EQ(facility.GetFacilityLevel(FacilityType::workbench), 4);
    EXPECT_EQ(facility.GetFacilityLevel(FacilityType::fitnessArea), 13);
    // Nothing assigned this level, so 1 is the starting level of a new FacilityData and not 0.
    EXPECT_EQ(facility.GetFacilityLevel(FacilityType::secretHardDiskExhibition), 1);
    // none and the raw value 12 both read as level 0, so a caller gets a number that differs from
    // the starting level 1.
    EXPECT_EQ(facility.GetFacilityLevel(FacilityType::none), 0);
    EXPECT_EQ(facility.GetFacilityLevel(static_cast<FacilityType>(12)), 0);
    // The limit is asked of the class, without an instance, and differs by facility: 20 for the
    // fitness area against 6 for the server.
    EXPECT_EQ(FacilityData::GetFacilityLevelLimit(FacilityType::fitnessArea), 20);
    EXPECT_EQ(FacilityData::GetFacilityLevelLimit(FacilityType::server), 6);
    EXPECT_EQ(EnumExtensions::GetDescription(FacilityType::oceanHeartExhibition), "海洋之心展台");
}

// The effects are static functions of a level alone, so one table of levels can drive them all
// without building a save.
TEST(FacilityTest, EffectsByLevel) {
    struct Case {
        int level;
        int exchangeFields;
        float discountLimit;
        float teammateChance;
        int carrier;
        int weapon;
        float drop;
    };
    // Levels 1 to 6 follow straight lines: level 4 gives 4 + 1 = 5 fields, a 0.9 - 0.4 = 0.5
    // discount limit, 3 + 2 x 4 = 11 carrier cells, 8 + 2 x 4 = 16 weapon cells and 3 x 0.03 =
    // 0.09 drop rate. Levels 0 and 7 lie outside that range and give the level 1 values, so level
    // 7 is not held at the level 6 result.
    const Case cases[] = {
        {0, 2, 0.8f, 0.2f, 5, 10, 0.0f},   {1, 2, 0.8f, 0.2f, 5, 10, 0.0f},
        {2, 3, 0.7f, 0.3f, 7, 12, 0.03f},  {4, 5, 0.5f, 0.5f, 11, 16, 0.09f},
        {6, 7, 0.3f, 0.7f, 15, 20, 0.15f}, {7, 2, 0.8f, 0.2f, 5, 10, 0.0f},
    };
    for (const Case& c : cases) {
        // The level is streamed into the failure message because a failing row of the loop could
        // not be told from the others otherwise.
        EXPECT_EQ(FacilityData::GetExchangeFieldCount(c.level), c.exchangeFields) << c.level;
        // The float comparison allows a few units of rounding, which a result reached by
        // arithmetic, such as 0.09, may need.
        EXPECT_FLOAT_EQ(FacilityData::GetExchangeDiscountLimit(c.level), c.discountLimit) << c.level;
        EXPECT_FLOAT_EQ(FacilityData::GetLevel4AndAboveTeammateAppearanceProbability(c.level),
                        c.teammateChance);
        EXPECT_EQ(FacilityData::GetBulletCarrierCapacity(c.level), c.carrier) << c.level;
        EXPECT_EQ(FacilityData::GetWeaponCapacity(c.level), c.weapon) << c.level;
        EXPECT_FLOAT_EQ(FacilityData::GetDropRateAdditon(c.level), c.drop) << c.level;
    }
    EXPECT_FLOAT_EQ(FacilityData::GetExperienceEffectiveInfluence(3), 0.2f);
    EXPECT_FLOAT_EQ(FacilityData::GetRecoverAndRepairCostDiscount(6), 0.5f);
    // Move speed grows by 0.02 a level, so 19 gives 0.38 and 20 gives 0.4. It is held at both
    // ends: 0 counts as 1 and 35 as 20, unlike the effects in the table above, which drop back to
    // level 1 when the level is too high.
    EXPECT_FLOAT_EQ(FacilityData::GetBasicMoveSpeedPrecentageBonus(0), 0.02f);
    EXPECT_FLOAT_EQ(FacilityData::GetBasicMoveSpeedPrecentageBonus(1), 0.02f);
    EXPECT_FLOAT_EQ(FacilityData::GetBasicMoveSpeedPrecentageBonus(19), 0.38f);
    EXPECT_FLOAT_EQ(FacilityData::GetBasicMoveSpeedPrecentageBonus(20), 0.4f);
    EXPECT_FLOAT_EQ(FacilityData::GetBasicMoveSpeedPrecentageBonus(35), 0.4f);
}

TEST(FacilityTest, EffectTexts) {
    // The numbers in the texts must agree with the effect functions: server level 3 shows 3 + 1 =
    // 4 fields and a 0.6 limit, workbench level 6 shows 20 cells. Chances are turned into whole
    // percentages, while move speed stays a plain decimal without trailing zeros (0.4). A zero
    // effect is still written out as 0%, and none gives an empty text.
    const std::tuple<FacilityType, int, const char*> cases[] = {
        {FacilityType::server, 1, "交易所栏位数量增加至2个。折扣上限为0.8折。"},
        {FacilityType::server, 3, "交易所栏位数量增加至4个。折扣上限为0.6折。"},
        {FacilityType::recruitmentOffice, 1, "四级及以上队友初始出现概率增加至20%。"},
        {FacilityType::security, 1, "增加0%经验获取。"},
        {FacilityType::security, 6, "增加50%经验获取。"},
        {FacilityType::bulletCarrier, 2, "道具栏位增加至7格。"},
        {FacilityType::medical, 4, "减少30%治疗值和护甲维修值消耗。"},
        {FacilityType::fitnessArea, 1, "增加0.02基础移动速度。"},
        {FacilityType::fitnessArea, 20, "增加0.4基础移动速度。"},
        {FacilityType::workbench, 6, "武器栏增加至20格。"},
        {FacilityType::none, 3, ""},
    };
    for (auto& [type, level, text] : cases)
        EXPECT_EQ(FacilityData::GetFacilityEffectDescription(type, level), text) << static_cast<int>(type);
    // Only the 3% is pinned, so the wording around it can change without failing the test.
    EXPECT_NE(FacilityData::GetFacilityEffectDescription(FacilityType::oceanHeartExhibition, 2).find("3%"),
              std::string::npos);
}

// The player meets the one workbench step exactly: level 5, 1000 coins, two of item 100 and one of
// item 101. Taking away any single one of these must therefore turn the answer to false.
class FacilityLevelUpTest : public GridTestFixture {
  protected:
    // The base set-up runs first, then both items and the step's row are added, and only then is
    // the warehouse filled with those ids. A failed ASSERT here keeps the test body from running
    // on the wrong stock.
    void SetUp() override {
        GridTestFixture::SetUp();
        AddItem(100, 1, 1);
        AddItem(101, 1, 1);
        FacilityConfig step;
        step.facilityType = FacilityType::workbench;
        step.targetLevel = 2;
        step.unlockPlayerLevel = 5;
        step.silverCoin = 1000;
        step.materialsDict.Set(100, 2);
        step.materialsDict.Set(101, 1);
        config->facilityConfigs.push_back(step);
        basic.playerLevel = 5;
        basic.silverCoin = 1000;
        ASSERT_TRUE(warehouse.TryAddItem(100, nullptr));
        ASSERT_TRUE(warehouse.TryAddItem(100, nullptr));
        ASSERT_TRUE(warehouse.TryAddItem(101, nullptr));
    }

    FacilityData facility;
    BasicInformation basic;
    ItemGridEntity warehouse{5, 2};
};

TEST_F(FacilityLevelUpTest, MaterialsOfAStep) {
    // Starting at -1 proves that the call writes both outputs, since neither 5 nor 1000 nor 0
    // could be left over from here.
    int unlock = -1;
    int coins = -1;
    auto materials = facility.GetFacilityLevelUpMaterials(FacilityType::workbench, 2, unlock, coins);
    EXPECT_EQ(unlock, 5);
    EXPECT_EQ(coins, 1000);
    EXPECT_EQ(materials.Entries(), (std::vector<std::pair<int, int>>{{100, 2}, {101, 1}}));
    // Level 3 has no row. The outputs still hold 5 and 1000 from the call before, so the zeros
    // below show that a missing step resets them.
    EXPECT_TRUE(facility.GetFacilityLevelUpMaterials(FacilityType::workbench, 3, unlock, coins).Empty());
    EXPECT_EQ(unlock, 0);
    EXPECT_EQ(coins, 0);
}

TEST_F(FacilityLevelUpTest, ConditionChecksLevelPlayerCoinsAndWarehouse) {
    EXPECT_TRUE(facility.IsMeetFacilityLevelUpCondition(FacilityType::workbench, 2, basic, &warehouse));
    // Only the next level can be reached: the workbench starts at 1, so asking for 1 again or
    // skipping to 3 fails. Level 3 has no row either, so it is the level test that refuses it.
    EXPECT_FALSE(facility.IsMeetFacilityLevelUpCondition(FacilityType::workbench, 1, basic, &warehouse));
    EXPECT_FALSE(facility.IsMeetFacilityLevelUpCondition(FacilityType::workbench, 3, basic, &warehouse));
    // A step without a row passes when the level test does.
    EXPECT_TRUE(facility.IsMeetFacilityLevelUpCondition(FacilityType::server, 2, basic, &warehouse));
    // Level 7 is next after 6 in both cases below, but the server's limit is 6 and the fitness
    // area's is 20, so only the limit separates the two answers.
    facility.serverLevel = 6;
    EXPECT_FALSE(facility.IsMeetFacilityLevelUpCondition(FacilityType::server, 7, basic, &warehouse));
    facility.fitnessAreaLevel = 6;
    EXPECT_TRUE(facility.IsMeetFacilityLevelUpCondition(FacilityType::fitnessArea, 7, basic, &warehouse));

    // Each copy changes one value by one, 999 coins and then player level 4, so basic still passes
    // and the failure can come from nothing else.
    BasicInformation poor = basic;
    poor.silverCoin = 999;
    EXPECT_FALSE(facility.IsMeetFacilityLevelUpCondition(FacilityType::workbench, 2, poor, &warehouse));
    BasicInformation young = basic;
    young.playerLevel = 4;
    EXPECT_FALSE(facility.IsMeetFacilityLevelUpCondition(FacilityType::workbench, 2, young, &warehouse));
    // One of the two items 100 goes, leaving 1 where the step needs 2. This changes the shared
    // warehouse, so it has to follow the checks that rely on full stock.
    ASSERT_TRUE(warehouse.RemoveFirstFoundItem(100));
    EXPECT_FALSE(facility.IsMeetFacilityLevelUpCondition(FacilityType::workbench, 2, basic, &warehouse));
    EXPECT_FALSE(facility.IsMeetFacilityLevelUpCondition(FacilityType::workbench, 2, basic, nullptr));
}

// The panel lists a step's materials in the table's order, which for many shipped steps is not
// the order of their item ids.
TEST(FacilityShippedSteps, MaterialsKeepTheTableOrder) {
    // Declared before the services, so it is destroyed after them and the registered pointer stays
    // valid as long as they do.
    DataConfigManager shipped;
    ASSERT_TRUE(shipped.LoadAllDataConfig()) << shipped.GetLoadError();
    ServiceFixture services;
    // The facility takes no table as an argument, so the loaded one has to be registered for the
    // lookup below to read its rows.
    services.Put(&shipped);
    const FacilityConfig* step = shipped.GetFacilityConfig(FacilityType::server, 2);
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(step, nullptr);
    // The raw text is checked first, so a changed table stops the test here and is not mistaken
    // for an ordering error. Each bracket is an item id and its count; 24 stands before 2, an
    // order that sorting by id would reverse.
    ASSERT_EQ(step->materials, "(24,4)(2,3)");

    FacilityData facility;
    int unlock = 0;
    int coins = 0;
    auto materials = facility.GetFacilityLevelUpMaterials(FacilityType::server, 2, unlock, coins);
    EXPECT_EQ(materials.Entries(), (std::vector<std::pair<int, int>>{{24, 4}, {2, 3}}));
    EXPECT_EQ(unlock, 3);
    EXPECT_EQ(coins, 50000);
}

}  // namespace
