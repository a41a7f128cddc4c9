// Coins and consumables: spending props by durability, repair prices, purchases, the warehouse tidy
// and moving the backpack into the warehouse.
#include <gtest/gtest.h>

#include "game/SaveFixture.h"

using namespace saveTest;

class EconomyTest : public SaveFixture {
  protected:
    // The base SetUp has to run first, and NewProfile then gives every test a fresh profile behind
    // storage and local.
    void SetUp() override {
        SaveFixture::SetUp();
        NewProfile();
    }

    // Places a prop in the top row at column x with a chosen durability. The returned pointer is
    // the state the grid itself holds, so a test can read from it what a later call has spent.
    std::shared_ptr<ItemEntityData> PutProp(const std::shared_ptr<ItemGridEntity>& grid, int itemId, int x,
                                            int durability) {
        auto state = NewItem(itemId);
        state->durability = durability;
        EXPECT_TRUE(grid->AddItem(itemId, false, Vector2Int(x, 0), state, false));
        return state;
    }

    // Adds gold bars until the grid refuses one. Each attempt gets its own new state, so no two
    // stored bars share a durability.
    void FillWarehouse() {
        auto& grid = storage->warehouseItemGridEntity;
        while (grid->TryAddItem(goldBar, NewItem(goldBar), false)) {
        }
    }
};

// One point of durability heals one point. The bullet carrier is used before the safe box even
// when the safe box holds the lower level: the 30 points take level2 from 50 to 20, and inSafeBox
// keeps its 20.
TEST_F(EconomyTest, HealingSpendsTheBulletCarrierFirstLowestLevelAndPartlyUsedFirst) {
    auto& carrier = storage->bulletCarrierItemGridEntity;
    auto& safeBox = storage->safeBoxItemGridEntity;
    auto inSafeBox = PutProp(safeBox, heal1, 0, 20);
    auto level2 = PutProp(carrier, heal2, 0, 50);
    storage->UseRecoverValue(30);
    EXPECT_EQ(level2->durability, 20);
    EXPECT_EQ(inSafeBox->durability, 20);

    // With two props of the same level, the partly used one goes first. Its 10 points are spent
    // and it is removed, then the other 20 come from the full one, which drops from 50 to 30.
    carrier->RemoveAllItem();
    auto full = PutProp(carrier, heal1, 0, 50);
    PutProp(carrier, heal1, 1, 10);
    storage->UseRecoverValue(30);
    EXPECT_EQ(carrier->GetItemCount(heal1), 1);
    EXPECT_EQ(full->durability, 30);

    // More than the props hold: everything is spent and removed, nothing else happens.
    storage->UseRecoverValue(1000);
    EXPECT_EQ(carrier->GetItemCount(heal1), 0);
    EXPECT_EQ(safeBox->GetItemCount(heal1), 0);
    // No healing prop is left at this point, and the call must simply return.
    storage->UseRecoverValue(5);
}

// Durability 0 means used up for a painkiller but not for a throwable, so the clean-up has to look
// at the kind of prop and not at the number alone.
TEST_F(EconomyTest, CleanUpRemovesUsedUpConsumablesButKeepsThrowables) {
    auto& carrier = storage->bulletCarrierItemGridEntity;
    PutProp(carrier, grenade, 0, 0);
    PutProp(carrier, painkiller, 1, 0);
    storage->RemoveDurability0Prop(*carrier);
    EXPECT_EQ(carrier->GetItemCount(grenade), 1);
    EXPECT_EQ(carrier->GetItemCount(painkiller), 0);

    // This reuses the cell of the removed painkiller, so PutProp would report a failure if the
    // clean-up had left the cell occupied. One use then takes the new prop from 2 to 1.
    PutProp(carrier, painkiller, 1, 2);
    storage->UseRelievePainCount(1);
    EXPECT_EQ(carrier->GetRelievePainCount(), 1);
}

// With a maximum of 100, a durability of 60 lacks 40 points, and 40 times 20 is 800. New armour
// lacks nothing, and a cup has no armour to repair, so both cost 0.
TEST_F(EconomyTest, RepairPriceIsTwentyPerMissingArmourPoint) {
    auto armor = NewItem(bodyArmor);
    armor->durability = 60;
    EXPECT_EQ(storage->GetItemRepairPrice(armor), 800);
    EXPECT_EQ(storage->GetItemRepairPrice(NewItem(bodyArmor)), 0);
    EXPECT_EQ(storage->GetItemRepairPrice(NewItem(cup)), 0);
    armor->durability = 150;  // above its maximum: never a payment to the player
    EXPECT_EQ(storage->GetItemRepairPrice(armor), 0);
}

// Wear does not lower the payout: armour with 1 point left still brings the full 6000. The balance
// is read beforehand because the test checks the difference, not a fixed sum.
TEST_F(EconomyTest, SellingPaysTheFullTablePrice) {
    auto worn = NewItem(bodyArmor);
    worn->durability = 1;
    int64_t coins = local->basicInformation.silverCoin;
    storage->SellItem(worn);
    EXPECT_EQ(local->basicInformation.silverCoin, coins + 6000);
}

// A balance equal to the price is enough, so 100 coins buy the cup and leave 0. The second cup
// then fails for lack of coins.
TEST_F(EconomyTest, BuyingWithExactlyThePriceLeavesNothing) {
    local->basicInformation.silverCoin = 100;
    EXPECT_TRUE(storage->TryBuyItem(cup));
    EXPECT_EQ(local->basicInformation.silverCoin, 0);
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(cup), 1);
    EXPECT_FALSE(storage->TryBuyItem(cup));
    EXPECT_TRUE(HasTip("银币不足"));
    // The purse is still empty here, yet the tip speaks of an unknown item, so a missing table
    // entry is reported ahead of missing coins.
    EXPECT_FALSE(storage->TryBuyItem(424242));
    EXPECT_TRUE(HasTip("物品不存在"));
}

TEST_F(EconomyTest, ABoughtPropGoesToTheBulletCarrierThenTheSafeBoxThenStays) {
    // Grids of a single cell hold one prop each, so three equal purchases must spill over from the
    // carrier to the safe box and then stay in the warehouse.
    storage->bulletCarrierItemGridEntity = std::make_shared<ItemGridEntity>(1, 1);
    storage->safeBoxItemGridEntity = std::make_shared<ItemGridEntity>(1, 1);
    ASSERT_TRUE(storage->TryBuyItem(heal1));
    ASSERT_TRUE(storage->TryBuyItem(heal1));
    ASSERT_TRUE(storage->TryBuyItem(heal1));
    EXPECT_EQ(storage->bulletCarrierItemGridEntity->GetItemCount(heal1), 1);
    EXPECT_EQ(storage->safeBoxItemGridEntity->GetItemCount(heal1), 1);
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(heal1), 1);
    EXPECT_EQ(storage->bulletCarrierItemGridEntity->itemStoreDatas[0]->itemEntityData->durability, 50);
}

// Buying a helmet puts it on straight away, and a replaced helmet is stored rather than sold, so
// the balance falls by the full 3000 plus 4000.
TEST_F(EconomyTest, ABoughtHelmetIsWornAndAFullWarehouseRefusesItFirst) {
    int64_t coins = local->basicInformation.silverCoin;
    ASSERT_TRUE(storage->TryBuyItem(helmet3));
    EXPECT_TRUE(storage->helmetSlot->IsValidData());
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(helmet3), 0);
    // A better one replaces it; the old one goes to the warehouse.
    ASSERT_TRUE(storage->TryBuyItem(helmet4));
    EXPECT_EQ(storage->helmetSlot->GetItemEntityData()->itemId, helmet4);
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(helmet3), 1);
    EXPECT_EQ(local->basicInformation.silverCoin, coins - 3000 - 4000);

    // The balance is read again because the earlier purchases changed it. The refusal must come
    // before payment, so the coins have to be the same afterwards.
    FillWarehouse();
    coins = local->basicInformation.silverCoin;
    EXPECT_FALSE(storage->TryBuyItem(helmet4));
    EXPECT_TRUE(HasTip("仓库容量不足"));
    EXPECT_EQ(local->basicInformation.silverCoin, coins);
}

// The four items start scattered and in a different order from the expected one. Both the order of
// the stored list and the grid positions are checked, since the tidy rewrites both.
TEST_F(EconomyTest, TidySortsByLevelThenPriceAndPacksFromTheTopLeft) {
    auto& grid = storage->warehouseItemGridEntity;
    ASSERT_TRUE(Put(grid, cup, 4, 3));
    ASSERT_TRUE(Put(grid, watch, 2, 0));
    ASSERT_TRUE(Put(grid, goldBar, 0, 5));
    ASSERT_TRUE(Put(grid, crate, 0, 0));
    storage->ClearUpWarehouse();
    // Fetched through storage after the tidy, so that it shows the grid storage holds by then.
    const auto& tidy = storage->warehouseItemGridEntity->itemStoreDatas;
    ASSERT_EQ(tidy.size(), 4u);
    EXPECT_EQ(tidy[0]->itemId, goldBar);
    EXPECT_EQ(tidy[1]->itemId, watch);
    EXPECT_EQ(tidy[2]->itemId, cup);
    EXPECT_EQ(tidy[3]->itemId, crate);
    // Packing runs along the top row first: the gold bar takes column 0 and the watch column 1. An
    // empty mailbox shows that no item was pushed out on the way.
    EXPECT_EQ(Vector2Int(tidy[0]->indexX, tidy[0]->indexY), Vector2Int(0, 0));
    EXPECT_EQ(Vector2Int(tidy[1]->indexX, tidy[1]->indexY), Vector2Int(1, 0));
    EXPECT_TRUE(local->mailDataList.mailDataList.empty());
}

TEST_F(EconomyTest, ATidyThatCannotPackEverythingLeavesTheWarehouseAsItWas) {
    // The small, more valuable pieces go first and leave no 4 x 2 hole for the rifle.
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, rifle, 0, 0));
    FillWarehouse();
    // The JSON text of the whole grid serves as a snapshot, so a change in position, order or
    // durability would show up in the comparison.
    auto before = nlohmann::json(*storage->warehouseItemGridEntity);
    storage->ClearUpWarehouse();
    EXPECT_EQ(nlohmann::json(*storage->warehouseItemGridEntity), before);
    EXPECT_TRUE(local->mailDataList.mailDataList.empty());
    EXPECT_TRUE(HasTip("仓库空间不足，无法整理"));
}

TEST_F(EconomyTest, MovingTheBackpackIntoAFullWarehouseMailsTheRestWithOneTip) {
    auto& backpack = storage->backpackItemGridEntity;
    ASSERT_TRUE(Put(backpack, goldBar, 0, 0));
    ASSERT_TRUE(Put(backpack, watch, 1, 0));
    ASSERT_TRUE(Put(backpack, cup, 2, 0));
    FillWarehouse();
    // Removing two bars makes room for two of the three backpack items. The gold bar and the watch
    // move in, and the cup is left over for the mail.
    storage->warehouseItemGridEntity->RemoveFirstFoundItem(goldBar);
    storage->warehouseItemGridEntity->RemoveFirstFoundItem(goldBar);
    storage->TransferBackpackItemToWarehouse();
    // The item list and the occupied cells are separate records of the same grid, so both must be
    // empty; otherwise the backpack would look free but refuse new items.
    EXPECT_TRUE(backpack->itemStoreDatas.empty());
    EXPECT_EQ(backpack->GetOccupiedCellCount(), 0);
    EXPECT_EQ(local->mailDataList.mailDataList.size(), 1u);
    EXPECT_EQ(local->mailDataList.mailDataList[0]->targetId, cup);
    EXPECT_EQ(CountTip("仓库容量不足,部分物品已发送邮件"), 1);
}

// With one cell free, one watch fits and two do not, and an unknown item is refused. The question
// must not change the warehouse, which the snapshot proves before anything is really stored.
TEST_F(EconomyTest, WarehouseIntakeChecksOnACopy) {
    FillWarehouse();
    storage->warehouseItemGridEntity->RemoveFirstFoundItem(goldBar);
    auto before = nlohmann::json(*storage->warehouseItemGridEntity);
    EXPECT_TRUE(storage->IsCanGetItemToWarehouse({{watch, 1}}));
    EXPECT_FALSE(storage->IsCanGetItemToWarehouse({{watch, 2}}));
    EXPECT_FALSE(storage->IsCanGetItemToWarehouse({{424242, 1}}));
    EXPECT_EQ(nlohmann::json(*storage->warehouseItemGridEntity), before);
    auto mailed = NewItem(bodyArmor);
    mailed->durability = 12;
    // A state passed in is stored as the same object, not replaced by a new one, so its durability
    // of 12 survives. That fills the last cell, and the next call returns nullptr.
    auto stored = storage->GetItemToWarehouse(watch, mailed);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->itemEntityData, mailed);
    EXPECT_EQ(storage->GetItemToWarehouse(watch), nullptr);
}
