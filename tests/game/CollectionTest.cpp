// Collection cabinet levels and the daily coins they pay.
#include <gtest/gtest.h>

#include "GridTestFixture.h"
#include "Save/CollectionDataList.h"

namespace {

// The pairs sit on both sides of each step: 8 is still level 5 and 9 reaches 6. A negative count
// is treated as none and gives level 1.
TEST(CollectionTest, LevelsFromCounts) {
    const std::pair<int, int> ordinary[] = {{0, 1},  {1, 2},  {2, 3},  {3, 3},   {4, 4},
                                            {6, 5},  {8, 5},  {9, 6},  {12, 6},  {13, 7},
                                            {17, 8}, {21, 9}, {24, 9}, {25, 10}, {-3, 1}};
    for (auto [count, level] : ordinary)
        EXPECT_EQ(CollectionDataList::GetCollectionLevel(count, false), level) << count;
    EXPECT_EQ(CollectionDataList::GetCollectionLevel(0, true), 1);
    EXPECT_EQ(CollectionDataList::GetCollectionLevel(3, true), 4);
    // With the flag set each piece is worth a level, so 3 gives 4, but the level stops at 6
    // however many are added.
    EXPECT_EQ(CollectionDataList::GetCollectionLevel(40, true), 6);
}

TEST(CollectionTest, LevelUpNeedsAndDailyCoins) {
    // These needs add up to the counts in the test above: 1 + 1 + 2 + 2 + 3 makes 9, the count at
    // which level 6 begins. From level 6 on each step costs 4.
    const std::pair<int, int> needs[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2},
                                         {4, 2},  {5, 3}, {6, 4}, {7, 4}, {50, 4}};
    for (auto [level, need] : needs) EXPECT_EQ(CollectionDataList::GetLevelUpNeedCount(level), need) << level;
    EXPECT_EQ(CollectionDataList::GetDailySilverCoinCount(0), 0);
    EXPECT_EQ(CollectionDataList::GetDailySilverCoinCount(1), 0);
    // The pay is 10000 for each level above the first, so levels 0 and 1 earn nothing.
    EXPECT_EQ(CollectionDataList::GetDailySilverCoinCount(2), 10000);
    EXPECT_EQ(CollectionDataList::GetDailySilverCoinCount(6), 50000);
}

TEST(CollectionTest, RecordsAndTotals) {
    CollectionDataList cabinet;
    EXPECT_EQ(cabinet.GetTotalCollectionLevel(), 0);
    // Asking for an item that isn't in the cabinet returns a zero record and must not add an
    // entry.
    CollectionData missing = cabinet.GetCollectionData(300);
    EXPECT_EQ(missing.itemId, 300);
    EXPECT_EQ(missing.count, 0);
    EXPECT_TRUE(cabinet.collectionDataList.empty());

    cabinet.AddCollectionCount(300, 1);
    cabinet.AddCollectionCount(301, 4);
    cabinet.AddCollectionCount(300, 1);
    ASSERT_EQ(cabinet.collectionDataList.size(), 2u);
    EXPECT_EQ(cabinet.GetCollectionData(300).count, 2);
    // The two additions for item 300 share one entry with count 2, which is level 3; four of item
    // 301 make level 4.
    EXPECT_EQ(cabinet.GetTotalCollectionLevel(), 3 + 4);
}

class CollectionCoinTest : public GridTestFixture {};

TEST_F(CollectionCoinTest, DailyRewardWalksTheCabinetItems) {
    AddItem(300, 1, 1, ItemType::珍惜物品, 0, 0, 6);
    AddItem(301, 1, 1, ItemType::贵重物品, 0, 0, 6);
    AddItem(302, 1, 1, ItemType::钥匙, 0, 0, 6);      // keys are not cabinet items
    AddItem(303, 1, 1, ItemType::贵重物品, 0, 0, 5);  // nor is anything below level 6
    CollectionDataList cabinet;
    EXPECT_EQ(cabinet.GetTotalDailySilverCoinCount(), 0);
    cabinet.AddCollectionCount(300, 1);   // level 2
    cabinet.AddCollectionCount(301, 13);  // level 7
    cabinet.AddCollectionCount(302, 13);
    cabinet.AddCollectionCount(303, 13);
    // Level 2 pays 10000 and level 7 pays 60000. The key and the level 5 item have 13 pieces each
    // as well, so counting either would raise the sum.
    EXPECT_EQ(cabinet.GetTotalDailySilverCoinCount(), 10000 + 60000);
}

}  // namespace
