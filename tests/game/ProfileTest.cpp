// The player's basic record: the level curve, level-ups, coins and the capacities the level unlocks.
#include <gtest/gtest.h>

#include "Save/BasicInformation.h"

namespace {

// Checks the number rules of BasicInformation on fresh records whose fields are set directly, with
// no game running. AddPlayerExp spends experience along the curve pinned in the first test, so a
// change to the curve moves the expected results of both. The capacity tests combine the level
// with a second field, and the coin test checks the balance past 32 bits.
TEST(ProfileTest, LevelCurve) {
    const std::pair<int, int> needs[] = {{1, 1000}, {2, 2200},   {3, 3400},   {4, 4600},
                                         {5, 5900}, {10, 13100}, {20, 33800}, {25, 49300}};
    for (auto [level, need] : needs) EXPECT_EQ(BasicInformation::PlayerLevelUpNeedExp(level), need) << level;
    // At 249 the cubic is whole, but the double sum lands just below it.
    long long exact = (12LL * 249 * 249 * 249 + 12LL * 249 * 249) / 1000 + 12LL * 249 - 2;
    // In whole numbers exact is 186003 + 2988 - 2 = 188989. The double result falls one unit
    // lower, so the need is 18898800 and not 18898900; a switch to integer arithmetic would change
    // this level.
    EXPECT_EQ(BasicInformation::PlayerLevelUpNeedExp(249), 100 * exact - 100);
}

TEST(ProfileTest, ExperienceLevelsUpAcrossSeveralLevels) {
    struct Case {
        int level;
        int exp;
        int add;
        int endLevel;
        int endExp;
        bool isLevelUp;
    };
    // Traced for the fourth case: 100 + 10000 = 10100, less 2200 and 3400 leaves 4500, which is
    // short of the 4600 for level 4. The last case ends exactly on a boundary with 0 left.
    const Case cases[] = {
        {1, 0, 3300, 3, 100, true},  // 1000 + 2200 taken
        {1, 0, 999, 1, 999, false},  // just short
        {1, 999, 1, 2, 0, true},     // exactly the need
        {2, 100, 10000, 4, 4500, true}, {5, 0, 5900 + 7300, 7, 0, true},
    };
    for (const Case& c : cases) {
        BasicInformation basic;
        basic.playerLevel = c.level;
        basic.playerExp = c.exp;
        EXPECT_EQ(basic.AddPlayerExp(c.add), c.isLevelUp) << c.level << "+" << c.add;
        EXPECT_EQ(basic.playerLevel, c.endLevel) << c.level << "+" << c.add;
        EXPECT_EQ(basic.playerExp, c.endExp) << c.level << "+" << c.add;
        // Whatever was added, the rest must be below the next need, or a level-up was left undone.
        EXPECT_LT(basic.playerExp, BasicInformation::PlayerLevelUpNeedExp(basic.playerLevel));
    }
}

TEST(ProfileTest, WarehouseCapacityAtLevelBoundaries) {
    struct Case {
        int level;
        int extensions;
        int capacity;
        int nextUnlock;
    };
    // The rows fit 80 places plus 10 per extension, with one extension for every three levels
    // after the first. Level and bought extensions don't add up, the larger counts: level 4 with 5
    // gives 80 + 50 = 130, and the sixth comes at level 19. At 1000 extensions it ends, and the
    // next level is 0.
    const Case cases[] = {
        {1, 0, 80, 4},   {3, 0, 80, 4},       {4, 0, 90, 7},       {7, 0, 100, 10},
        {4, 5, 130, 19}, {1, 1000, 10080, 0}, {5000, 0, 10080, 0},
    };
    for (const Case& c : cases) {
        BasicInformation basic;
        basic.playerLevel = c.level;
        basic.realExtensionCount = c.extensions;
        EXPECT_EQ(basic.GetWarehouseCapacity(), c.capacity) << c.level;
        EXPECT_EQ(basic.GetNextUnlockWarehouseCapacityLevel(), c.nextUnlock) << c.level;
    }
}

TEST(ProfileTest, SafeBoxCapacityAtLevelBoundaries) {
    struct Case {
        int level;
        int trialRaids;
        int capacity;
    };
    // The rows fit 2 places, one more per six levels and 4 during a trial, at most 12. Level 30
    // has 2 + 4 + 4 = 10, while level 55 would reach 15 and stays at 12.
    const Case cases[] = {{1, 0, 2},   {6, 0, 2},   {7, 0, 3},   {12, 0, 3},  {13, 0, 4},
                          {30, 3, 10}, {55, 1, 12}, {61, 0, 12}, {61, 2, 12}, {1, 1, 6}};
    for (const Case& c : cases) {
        BasicInformation basic;
        basic.playerLevel = c.level;
        basic.residueUseExtendSafeBoxGameCount = c.trialRaids;
        EXPECT_EQ(basic.GetSafeBoxCapacity(), c.capacity) << c.level << " trial " << c.trialRaids;
    }
}

TEST(ProfileTest, CoinsAreSixtyFourBit) {
    BasicInformation basic;
    basic.silverCoin = 100;
    EXPECT_TRUE(basic.ConsumeSilverCoin(100));
    EXPECT_EQ(basic.silverCoin, 0);
    // A refused payment must leave the balance as it was.
    EXPECT_FALSE(basic.ConsumeSilverCoin(1));
    EXPECT_EQ(basic.silverCoin, 0);
    // The second addition already passes the 32-bit maximum of 2147483647, though each amount fits
    // an int.
    for (int i = 0; i < 3; ++i) basic.AddSilverCoin(2'000'000'000);
    EXPECT_EQ(basic.silverCoin, 6'000'000'000LL);
    EXPECT_TRUE(basic.ConsumeSilverCoin(2'000'000'000));
    EXPECT_EQ(basic.silverCoin, 4'000'000'000LL);
    basic.SetNickName("  新名字 ");
    EXPECT_EQ(basic.nickName, "  新名字 ");
}

}  // namespace
