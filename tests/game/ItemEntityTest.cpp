// The state a brand-new item starts with, by item kind.
#include <gtest/gtest.h>

#include "Grid/ItemEntityData.h"
#include "Grid/ItemStoreData.h"
#include "GridTestFixture.h"

namespace {

class ItemEntityTest : public GridTestFixture {};

// A key starts with 20. A healing prop, surgery kit or armour takes its table value with the
// fraction dropped, so 150.9 gives 150 and 45.7 gives 45. The others start at 0: the valuable, the
// throwable in spite of its 5.0, and the two items whose table id, 98 or 99, has no row.
TEST_F(ItemEntityTest, NewItemAmountDependsOnItsKind) {
    AddItem(1, 1, 1, ItemType::钥匙);
    AddItem(2, 1, 1, ItemType::道具, 0, 20);  // healing 150.9
    AddItem(3, 1, 1, ItemType::道具, 0, 21);  // throwable
    AddItem(4, 1, 1, ItemType::道具, 0, 22);  // surgery kit
    AddItem(5, 2, 2, ItemType::护甲, 0, 30);  // armour 45.7
    AddItem(6, 2, 2, ItemType::护甲, 0, 99);  // armour without a row
    AddItem(7, 1, 1, ItemType::贵重物品);
    AddItem(8, 1, 1, ItemType::道具, 0, 98);  // prop without a row
    AddProp(20, PropType::治疗, 150.9f);
    AddProp(21, PropType::投掷物, 5.0f, AmmunitionType::grenade);
    AddProp(22, PropType::手术包, 2.0f);
    AddArmor(30, ArmorType::防弹衣, 45.7f);

    const std::vector<std::pair<int, int>> expected = {{1, 20}, {2, 150}, {3, 0}, {4, 2},
                                                       {5, 45}, {6, 0},   {7, 0}, {8, 0}};
    for (auto [itemId, amount] : expected) {
        auto data = ItemEntityData::GetItemOriginalEntityData(itemId);
        // Stops the test before the dereferences below if the item has no data.
        ASSERT_NE(data, nullptr) << itemId;
        EXPECT_EQ(data->itemId, itemId);
        EXPECT_EQ(data->durability, amount) << itemId;
        EXPECT_EQ(data->maxDurability, amount) << itemId;
        EXPECT_FALSE(data->isBringOut);
        EXPECT_FALSE(data->isTemp);
    }
    EXPECT_EQ(ItemEntityData::GetItemOriginalEntityData(12345), nullptr);
}

TEST(ItemStoreDataTest, CopyOwnsItsOwnState) {
    ItemStoreData original;
    original.itemId = 4;
    original.indexX = 2;
    // Set against the default, which the last check shows to be true; a copy that skipped this
    // field would otherwise pass.
    original.isSearched = false;
    original.isAdvancedrop = true;
    original.itemEntityData = std::make_shared<ItemEntityData>(4);
    ItemStoreData copy(original);
    EXPECT_EQ(copy.indexX, 2);
    EXPECT_FALSE(copy.isSearched);
    EXPECT_TRUE(copy.isAdvancedrop);
    ASSERT_NE(copy.itemEntityData, nullptr);
    // The pointers must differ: with a shared object, wear on the copied item would also change
    // the original.
    EXPECT_NE(copy.itemEntityData, original.itemEntityData);
    EXPECT_TRUE(ItemStoreData().isSearched);
}

}  // namespace
