// The live inventory: grid capacities with their locked cells, rebuilds that mail what no longer fits,
// worn slots, carried throwables and what is not yet owned.
#include <gtest/gtest.h>

#include "game/SaveFixture.h"

using namespace saveTest;

// Each test starts from loaded and initialised data, so the grids in storage already exist before
// a test changes records and rebuilds them.
class GameDataStorageTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        local->LoadAllDataThenDoInit();
    }
    // Counts the mails in the save, which is where rebuilds leave items that no longer fit.
    int Mailed() const { return static_cast<int>(local->mailDataList.mailDataList.size()); }
};

TEST_F(GameDataStorageTest, WarehouseShowsTheNextExtensionAsTwoLockedRows) {
    struct Case {
        int extensions;
        int rows;
    };
    // Rows are five cells wide: 18 rows make 90 cells, less two locked rows of 5 gives 80. One
    // extension makes 20 rows and 100 cells, of which 90 are open.
    for (Case c : {Case{0, 18}, Case{1, 20}}) {
        local->basicInformation.realExtensionCount = c.extensions;
        storage->GenerateWarehouseItemGridEntity();
        const auto& grid = *storage->warehouseItemGridEntity;
        EXPECT_EQ(grid.heightCellCount, c.rows);
        EXPECT_EQ(grid.GetCellCount(), 80 + 10 * c.extensions);
        // Checks both sides of the border: with 18 rows, (4, 15) is the last open cell and (0, 16)
        // the first locked one.
        EXPECT_EQ(grid.GetCellOccupyType(Vector2Int(4, c.rows - 3)), CellOccupyType::empty);
        EXPECT_EQ(grid.GetCellOccupyType(Vector2Int(0, c.rows - 2)), CellOccupyType::unAvailable);
    }
}

TEST_F(GameDataStorageTest, SafeBoxLocksFromTheLastCellBackwards) {
    // Player level 1 opens two cells of a three-column grid, (0, 0) and (1, 0), so locking begins
    // at (2, 0).
    local->basicInformation.playerLevel = 1;
    storage->GenerateSafeBoxItemGridEntity();
    auto grid = storage->safeBoxItemGridEntity;
    EXPECT_EQ(grid->GetCellCount(), 2);
    EXPECT_EQ(grid->GetCellOccupyType(Vector2Int(1, 0)), CellOccupyType::empty);
    EXPECT_EQ(grid->GetCellOccupyType(Vector2Int(2, 0)), CellOccupyType::unAvailable);

    local->basicInformation.residueUseExtendSafeBoxGameCount = 3;  // the trial adds 4
    storage->GenerateSafeBoxItemGridEntity();
    // The grid is fetched again after the rebuild, since the pointer held so far may belong to the
    // earlier grid. Now 2 + 4 = 6 cells fill the first two rows and locking begins at (0, 2).
    grid = storage->safeBoxItemGridEntity;
    EXPECT_EQ(grid->GetCellCount(), 6);
    EXPECT_EQ(grid->GetCellOccupyType(Vector2Int(2, 1)), CellOccupyType::empty);
    EXPECT_EQ(grid->GetCellOccupyType(Vector2Int(0, 2)), CellOccupyType::unAvailable);
}

TEST_F(GameDataStorageTest, FiveColumnGridsLockTheTailOfTheLastRow) {
    // Seven cells need two rows of five, so the second row keeps columns 0 and 1 open and locks
    // the last three.
    local->facilityData.bulletCarrierLevel = 2;  // 2 x 2 + 3 = 7 cells
    storage->GenerateBulletCarrierItemGridEntity();
    auto grid = storage->bulletCarrierItemGridEntity;
    EXPECT_EQ(grid->heightCellCount, 2);
    EXPECT_EQ(grid->GetCellCount(), 7);
    EXPECT_EQ(grid->GetCellOccupyType(Vector2Int(1, 1)), CellOccupyType::empty);
    EXPECT_EQ(grid->GetCellOccupyType(Vector2Int(2, 1)), CellOccupyType::unAvailable);
    // Level 2 gives 8 + 2 x 2 = 12 cells, which round up to three rows with three cells locked.
    local->facilityData.workbenchLevel = 2;  // 12 cells
    storage->GenerateWeaponItemGridEntity();
    EXPECT_EQ(storage->weaponItemGridEntity->heightCellCount, 3);
    EXPECT_EQ(storage->weaponItemGridEntity->GetCellCount(), 12);
}

TEST_F(GameDataStorageTest, TakingOffTheBackpackMailsItsItemsWithOneTip) {
    // Wearing the bag is what gives the backpack its grid, so this has to come before items are
    // put in it.
    storage->SetEquipment(EquipmentType::backpack, NewItem(smallBag));
    ASSERT_EQ(storage->backpackItemGridEntity->widthCellCount, 3);
    ASSERT_TRUE(Put(storage->backpackItemGridEntity, goldBar, 0, 0));
    ASSERT_TRUE(Put(storage->backpackItemGridEntity, cup, 2, 2));
    // Without a bag the grid has no width, so neither item has a place and both go to the mail.
    // The tip is shown once for the whole rebuild, not once per item.
    storage->SetEquipment(EquipmentType::backpack, nullptr);
    EXPECT_EQ(storage->backpackItemGridEntity->widthCellCount, 0);
    EXPECT_EQ(Mailed(), 2);
    EXPECT_EQ(CountTip("背包空间不足，部分物品已发送到邮箱"), 1);
    // The mail names the item by its id, and it carries an end time.
    EXPECT_EQ(local->mailDataList.mailDataList[0]->targetId, goldBar);
    EXPECT_GT(local->mailDataList.mailDataList[0]->endTime, 0);
}

TEST_F(GameDataStorageTest, AnEndedSafeBoxTrialMailsTheCellsItLosesWithoutATip) {
    // A single remaining game is enough to keep the trial's four extra cells open.
    local->basicInformation.residueUseExtendSafeBoxGameCount = 1;
    storage->ReGenerateSafeBoxItemGridEntity();
    ASSERT_TRUE(Put(storage->safeBoxItemGridEntity, goldBar, 0, 0));
    // In three columns (1, 1) is the fifth cell, which is open only thanks to the trial, while (0,
    // 0) stays open without it.
    ASSERT_TRUE(Put(storage->safeBoxItemGridEntity, watch, 1, 1));
    local->basicInformation.residueUseExtendSafeBoxGameCount = 0;
    // The rebuild keeps an item whose cell survives and mails the other one. Unlike taking off a
    // backpack, it shows no tip.
    storage->ReGenerateSafeBoxItemGridEntity();
    EXPECT_EQ(storage->safeBoxItemGridEntity->GetItemCount(goldBar), 1);
    EXPECT_EQ(storage->safeBoxItemGridEntity->GetItemCount(watch), 0);
    EXPECT_EQ(Mailed(), 1);
    EXPECT_TRUE(tips.empty());
}

TEST_F(GameDataStorageTest, RebuildsNeverLoseAnItemTheSmallerGridCannotHold) {
    // A restored save with a bigger workbench than the records now allow.
    local->facilityData.workbenchLevel = 3;
    storage->ReGenerateWeaponItemGridEntity();
    // Level 3 gives 14 cells and (2, 2) is the thirteenth. Level 1 leaves 10 cells in two rows, so
    // the third row disappears under the weapon.
    ASSERT_TRUE(Put(storage->weaponItemGridEntity, pistol, 2, 2));
    local->facilityData.workbenchLevel = 1;
    storage->ReGenerateWeaponItemGridEntity();
    EXPECT_EQ(storage->weaponItemGridEntity->GetItemCount(pistol), 0);
    EXPECT_EQ(Mailed(), 1);
}

TEST_F(GameDataStorageTest, ThrowablesCountBulletCarrierThenSafeBoxAnd99InTraining) {
    ASSERT_TRUE(Put(storage->bulletCarrierItemGridEntity, grenade, 0, 0));
    ASSERT_TRUE(Put(storage->safeBoxItemGridEntity, grenade, 0, 0));
    // No backpack is worn, so a 2 x 2 grid is installed within the call itself. Its grenade must
    // not be counted: three are placed and two are expected.
    ASSERT_TRUE(Put(storage->backpackItemGridEntity = std::make_shared<ItemGridEntity>(2, 2), grenade, 0, 0));
    auto counts = storage->GetAmmunitionTypeCountDict();
    // The carrier and the safe box are added into one entry per type and do not give an entry
    // each.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0], std::make_pair(AmmunitionType::grenade, 2));

    gameState = InventoryGameState::trainingRoom;
    // With the carrier empty, the 99 cannot come from what is carried; training lists five types,
    // including ones the player has none of.
    storage->bulletCarrierItemGridEntity->RemoveAllItem();
    counts = storage->GetAmmunitionTypeCountDict();
    ASSERT_EQ(counts.size(), 5u);
    EXPECT_EQ(counts[0], std::make_pair(AmmunitionType::molotovCocktail, 99));
}

TEST_F(GameDataStorageTest, NotYetOwnedItemsIncludeAnUnownedWornBackpack) {
    storage->SetEquipment(EquipmentType::backpack, NewItem(smallBag));
    ASSERT_TRUE(Put(storage->backpackItemGridEntity, goldBar, 0, 0));
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, cup, 0, 0));  // the warehouse never counts
    // The sum covers the item in the backpack and the worn bag itself; the cup in the warehouse is
    // left out of both the price and the list.
    EXPECT_EQ(storage->GetNotBringOutItemTotalPrice(), 50 + 1000);
    EXPECT_EQ(storage->GetNotBringOutItemIdList(), (std::vector<int>{goldBar, smallBag}));
    // Marks the worn bag as well as the grid's contents, otherwise its price would remain in the
    // total.
    storage->SetAllItemBringOut();
    EXPECT_EQ(storage->GetNotBringOutItemTotalPrice(), 0);
    EXPECT_TRUE(storage->GetNotBringOutItemIdList().empty());
}
