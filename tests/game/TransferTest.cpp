// Drag and drop as the item views drive it: lift (remove), preview, drop; quick transfers by double tap;
// wearing pieces. Every drop must leave the item in exactly one place.
#include <gtest/gtest.h>

#include "game/SaveFixture.h"

using namespace saveTest;

// Drives the item transfers against a new profile's storage. A drag is split into Lift and Drop
// with the preview state between them, so a test can change the grids or the preview while the
// item is in no grid at all.
class TransferTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        NewProfile();
        local->facilityData.bulletCarrierLevel = 6;  // 15 cells, 5 x 3
        // The grid takes its size from the carrier level, so it has to be rebuilt after the level
        // is raised.
        storage->ReGenerateBulletCarrierItemGridEntity();
    }

    // What is remembered of an item between lift and drop. Once it has left its grid, this is the
    // test's record of where it was and how it was turned, and the shared pointer lets a test
    // check that the very same state object comes back.
    struct Lifted {
        int itemId;
        std::shared_ptr<ItemEntityData> state;
        Vector2Int from;
        bool isRotate;
        ItemStoreArea area;
    };

    // The drag start: the tile leaves its grid at once.
    Lifted Lift(ItemStoreArea area, int itemId) {
        auto grid = storage->GetItemGridEntity(area);
        auto entry = grid->GetFirstFoundItemStoreData(itemId);
        EXPECT_NE(entry, nullptr);
        // Cell and rotation are copied out before the removal below, because the drop needs them
        // to put the item back.
        Lifted lifted{itemId, entry->itemEntityData, Vector2Int(entry->indexX, entry->indexY),
                      entry->isRotate, area};
        EXPECT_TRUE(items->RemoveItemEntity(itemId, lifted.from, area));
        return lifted;
    }

    // The target is not an argument: it is taken from the preview data, which must be set
    // beforehand. True covers both an accepted drop and a return to the start; false means the
    // start was gone and the item went to the warehouse or the mail.
    bool Drop(const Lifted& lifted) {
        return items->MoveItemEntityToPreviewPosition(lifted.itemId, lifted.state, lifted.from,
                                                      lifted.isRotate, lifted.area);
    }

    // Hover over a cell of a grid, then release.
    bool DragTo(const Lifted& lifted, ItemStoreArea target, Vector2Int cell) {
        const ItemConfig* config = DataConfigManager::Instance()->GetItemConfig(lifted.itemId);
        // The configured size is that of the unturned item, so a rotated one must be previewed
        // with its turned footprint.
        Vector2Int size = lifted.isRotate ? config->Size().Turned() : config->Size();
        switch (target) {
            case ItemStoreArea::warehouseArea:
                items->PreviewWarehouseItemEntity(cell, size, false, false, lifted.isRotate);
                break;
            case ItemStoreArea::backpackArea:
                items->PreviewBackpackItemEntity(cell, size, false, false, lifted.isRotate);
                break;
            case ItemStoreArea::weaponArea:
                items->PreviewWeaponItemEntity(cell, size, false, false, lifted.isRotate);
                break;
            case ItemStoreArea::safeBoxArea:
                items->PreviewSafeBoxItemEntity(cell, size, false, false, lifted.isRotate);
                break;
            case ItemStoreArea::bulletCarrierArea:
                items->PreviewBulletCarrierItemEntity(cell, size, false, false, lifted.isRotate);
                break;
            case ItemStoreArea::searchArea:
                items->PreviewSearchItemEntity(cell, size, false, false, lifted.isRotate);
                break;
            default:
                // Equipment slots have no cells, so the cell argument is ignored for them.
                items->PreviewEquipmentSlot(target, lifted.isRotate);
                break;
        }
        return Drop(lifted);
    }

    int Count(ItemStoreArea area, int itemId) const {
        return storage->GetItemGridEntity(area)->GetItemCount(itemId);
    }

    void QuickToPlayer(ItemStoreArea area, int itemId) {
        auto entry = storage->GetItemGridEntity(area)->GetFirstFoundItemStoreData(itemId);
        // A quick transfer starts with the item still in its grid, unlike a drag. That is why a
        // transfer that finds no room can simply leave it there.
        ASSERT_NE(entry, nullptr);
        items->MoveItemEntityToBackpackFreePosition(itemId, entry->itemEntityData,
                                                    Vector2Int(entry->indexX, entry->indexY), entry->isRotate,
                                                    area, true);
    }
};

TEST_F(TransferTest, ReleasedOutsideEveryGridItGoesBackTurnedAsItWas) {
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, rifle, 1, 3, true));
    Lifted lifted = Lift(ItemStoreArea::warehouseArea, rifle);
    // No preview was made after the lift, so the drop has no target and falls back to the
    // remembered start.
    EXPECT_TRUE(Drop(lifted));
    auto entry = storage->warehouseItemGridEntity->GetFirstFoundItemStoreData(rifle);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Vector2Int(entry->indexX, entry->indexY), Vector2Int(1, 3));
    EXPECT_TRUE(entry->isRotate);
    // Pointer equality: the lifted state object itself returns, not a copy of it.
    EXPECT_EQ(entry->itemEntityData, lifted.state);
    EXPECT_EQ(items->previewData.itemStoreArea, ItemStoreArea::none);
}

// Each row names a drop that the target's rules forbid. The item must be back in the warehouse,
// absent from the target, and the matching tip must have been shown.
TEST_F(TransferTest, RefusedDropsShowTheirTipAndReturnToTheStart) {
    struct Case {
        // With 0 nothing is put in the weapon grid first, so the refusal comes from the dragged
        // item's own kind; otherwise it comes from the clash with the held item.
        int held;  // already in the weapon grid, 0 for none
        int dragged;
        ItemStoreArea target;
        const char* tip;
    };
    const Case cases[] = {
        {pistol, rifle, ItemStoreArea::weaponArea, "已有武器"},
        {scope, scope2, ItemStoreArea::weaponArea, "已有同类配件"},
        {0, goldBar, ItemStoreArea::weaponArea, "只能放置武器和配件"},
        {0, painkiller, ItemStoreArea::backpackArea, "不能放入背包和道具"},
        {0, bigBag, ItemStoreArea::backpackArea, "不能放入背包和道具"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // The rows share one profile. Items or tips left from an earlier row could cause the wrong
        // refusal or satisfy the tip check falsely.
        storage->weaponItemGridEntity->RemoveAllItem();
        storage->warehouseItemGridEntity->RemoveAllItem();
        tips.clear();
        if (c.held) {
            ASSERT_TRUE(Put(storage->weaponItemGridEntity, c.held, 0, 0));
        }
        ASSERT_TRUE(Put(storage->warehouseItemGridEntity, c.dragged, 0, 0));
        Lifted lifted = Lift(ItemStoreArea::warehouseArea, c.dragged);
        // The preview is written directly instead of hovering, so the refusal has to come from the
        // drop itself.
        items->previewData = PreviewData{false, Vector2Int(0, 1), c.target};
        EXPECT_TRUE(Drop(lifted));
        EXPECT_EQ(Count(ItemStoreArea::warehouseArea, c.dragged), 1);
        EXPECT_EQ(Count(c.target, c.dragged), 0);
        EXPECT_TRUE(HasTip(c.tip));
    }
}

TEST_F(TransferTest, AcceptedDropsLandWhereThePreviewSaid) {
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, painkiller, 0, 0));
    Lifted lifted = Lift(ItemStoreArea::warehouseArea, painkiller);
    // The carrier is 5 x 3 here, so cell (2, 1) lies inside it.
    EXPECT_TRUE(DragTo(lifted, ItemStoreArea::bulletCarrierArea, Vector2Int(2, 1)));
    auto entry = storage->bulletCarrierItemGridEntity->GetFirstFoundItemStoreData(painkiller);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Vector2Int(entry->indexX, entry->indexY), Vector2Int(2, 1));
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, painkiller), 0);

    ASSERT_TRUE(Put(storage->weaponItemGridEntity, scope, 0, 0));
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, grip, 0, 0));
    lifted = Lift(ItemStoreArea::warehouseArea, grip);
    // A scope already sits in the weapon grid. The grip is a different kind of attachment, so the
    // rule against a second of the same kind does not stop it.
    EXPECT_TRUE(DragTo(lifted, ItemStoreArea::weaponArea, Vector2Int(3, 1)));
    EXPECT_EQ(Count(ItemStoreArea::weaponArea, grip), 1);
}

TEST_F(TransferTest, OutsideTheMenuAndTheRaidCarriedGridsTakeNothingAndTheItemGoesBack) {
    // The safe box is empty and can hold a gold bar, so the game state is the only reason left for
    // the refusal.
    gameState = InventoryGameState::secretService;
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, goldBar, 2, 2));
    Lifted lifted = Lift(ItemStoreArea::warehouseArea, goldBar);
    items->previewData = PreviewData{false, Vector2Int(0, 0), ItemStoreArea::safeBoxArea};
    EXPECT_TRUE(Drop(lifted));
    EXPECT_EQ(Count(ItemStoreArea::safeBoxArea, goldBar), 0);
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, goldBar), 1);
}

TEST_F(TransferTest, AnItemWhoseStartIsGoneEndsInTheWarehouseElseTheMail) {
    ASSERT_TRUE(Put(storage->safeBoxItemGridEntity, goldBar, 0, 0));
    Lifted lifted = Lift(ItemStoreArea::safeBoxArea, goldBar);
    // While it was lifted its cell was taken and the preview is a refused drop.
    ASSERT_TRUE(Put(storage->safeBoxItemGridEntity, watch, 0, 0));
    items->previewData = PreviewData{false, Vector2Int(0, 0), ItemStoreArea::weaponArea};
    // The preview names the weapon grid, which refuses a gold bar, and the start cell is now taken
    // by the watch. The warehouse is the next fallback, and the result is false because the item
    // did not get back to its start.
    EXPECT_FALSE(Drop(lifted));
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, goldBar), 1);

    lifted = Lift(ItemStoreArea::warehouseArea, goldBar);
    // Watches are added until none fits, which also uses up the place the gold bar was just lifted
    // from. With target, start and warehouse all closed, the mail is what remains.
    while (storage->warehouseItemGridEntity->TryAddItem(watch, NewItem(watch), false)) {
    }
    items->previewData = PreviewData{false, Vector2Int(0, 0), ItemStoreArea::weaponArea};
    EXPECT_FALSE(Drop(lifted));
    ASSERT_EQ(local->mailDataList.mailDataList.size(), 1u);
    // The mail carries the lifted state object itself, so nothing stored in it is lost on the way.
    EXPECT_EQ(local->mailDataList.mailDataList[0]->itemEntityData, lifted.state);
}

TEST_F(TransferTest, QuickTransferOfALootRiflePrefersTheWeaponGridThenSafeBoxThenBackpack) {
    storage->searchItemGridEntity = std::make_shared<ItemGridEntity>(4, 5);
    // The pistol keeps the rifle out of the weapon grid, since a second weapon is refused there.
    // Otherwise the rifle would go to that grid first.
    ASSERT_TRUE(Put(storage->weaponItemGridEntity, pistol, 0, 0));
    ASSERT_TRUE(Put(storage->searchItemGridEntity, rifle, 0, 0));
    // The safe box (2 cells) cannot hold a 4 x 2 rifle, the 3 x 3 backpack neither: it stays.
    QuickToPlayer(ItemStoreArea::searchArea, rifle);
    EXPECT_EQ(Count(ItemStoreArea::searchArea, rifle), 1);
    EXPECT_TRUE(HasTip("未找到空位进行转移"));

    // Wearing the big bag replaces the 3 x 3 backpack grid with a larger one that has room for the
    // rifle. The weapon grid and safe box still refuse it, so the same call now ends in the
    // backpack.
    storage->SetEquipment(EquipmentType::backpack, NewItem(bigBag));
    QuickToPlayer(ItemStoreArea::searchArea, rifle);
    EXPECT_EQ(Count(ItemStoreArea::backpackArea, rifle), 1);
    EXPECT_EQ(Count(ItemStoreArea::searchArea, rifle), 0);
}

TEST_F(TransferTest, QuickTransferOfAHelmetWearsItOnlyWhileTheSlotIsEmpty) {
    // The bag makes room in the backpack for the second helmet, which is not going to be worn.
    storage->SetEquipment(EquipmentType::backpack, NewItem(bigBag));
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, helmet3, 0, 0));
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, helmet4, 2, 0));
    QuickToPlayer(ItemStoreArea::warehouseArea, helmet3);
    EXPECT_EQ(storage->helmetSlot->GetItemEntityData()->itemId, helmet3);
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, helmet3), 0);
    // Dragging this helmet onto the slot would replace the worn one, but a quick transfer never
    // swaps here: with the slot taken, the helmet goes to the backpack.
    QuickToPlayer(ItemStoreArea::warehouseArea, helmet4);
    EXPECT_EQ(storage->helmetSlot->GetItemEntityData()->itemId, helmet3);
    EXPECT_EQ(Count(ItemStoreArea::backpackArea, helmet4), 1);
}

TEST_F(TransferTest, QuickTransferOfAPropWithNoRoomLeavesItWhereItWas) {
    // Carrier and safe box shrink to one cell each and are then filled. The backpack does not
    // accept a painkiller, so no place is left for it.
    storage->bulletCarrierItemGridEntity = std::make_shared<ItemGridEntity>(1, 1);
    storage->safeBoxItemGridEntity = std::make_shared<ItemGridEntity>(1, 1);
    ASSERT_TRUE(Put(storage->bulletCarrierItemGridEntity, heal1, 0, 0));
    ASSERT_TRUE(Put(storage->safeBoxItemGridEntity, heal1, 0, 0));
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, painkiller, 4, 4));
    QuickToPlayer(ItemStoreArea::warehouseArea, painkiller);
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, painkiller), 1);
    EXPECT_TRUE(HasTip("未找到空位进行转移"));
}

TEST_F(TransferTest, QuickTransferToTheWarehouseTakesTheFirstFreePlace) {
    ASSERT_TRUE(Put(storage->backpackItemGridEntity, cup, 1, 1));
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, goldBar, 0, 0));
    auto entry = storage->backpackItemGridEntity->GetFirstFoundItemStoreData(cup);
    items->MoveItemEntityToWarehouseFreePosition(cup, entry->itemEntityData, Vector2Int(1, 1), false,
                                                 ItemStoreArea::backpackArea, true);
    auto placed = storage->warehouseItemGridEntity->GetFirstFoundItemStoreData(cup);
    ASSERT_NE(placed, nullptr);
    // The gold bar holds (0, 0), so the first free place for the cup is the next one along x.
    EXPECT_EQ(Vector2Int(placed->indexX, placed->indexY), Vector2Int(1, 0));
    EXPECT_EQ(Count(ItemStoreArea::backpackArea, cup), 0);
}

TEST_F(TransferTest, WornPiecesAreReplacedOnlyByStrictlyBetterOnesThatLeaveRoom) {
    storage->SetEquipment(EquipmentType::helmet, NewItem(helmet3));
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, helmet3, 0, 0));
    // An equal helmet is no improvement, so the check already refuses it while it lies in the
    // warehouse.
    EXPECT_FALSE(
        items->IsCanSwitchEquipment(storage->warehouseItemGridEntity->itemStoreDatas[0]->itemEntityData));
    Lifted same = Lift(ItemStoreArea::warehouseArea, helmet3);
    EXPECT_TRUE(DragTo(same, ItemStoreArea::helmetSlotArea, Vector2Int(0, 0)));
    // The count is 1 because the refused helmet came back; the worn one is in its slot and not
    // counted here.
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, helmet3), 1);

    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, helmet4, 3, 3));
    Lifted better = Lift(ItemStoreArea::warehouseArea, helmet4);
    EXPECT_TRUE(DragTo(better, ItemStoreArea::helmetSlotArea, Vector2Int(0, 0)));
    EXPECT_EQ(storage->helmetSlot->GetItemEntityData()->itemId, helmet4);
    // Two helmets now: the one refused above and the one just taken off, which moved to the
    // warehouse.
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, helmet3), 2);
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, helmet4), 0);

    // Something that cannot be worn goes back.
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, cup, 4, 0));
    Lifted cupLifted = Lift(ItemStoreArea::warehouseArea, cup);
    EXPECT_TRUE(DragTo(cupLifted, ItemStoreArea::armorSlotArea, Vector2Int(0, 0)));
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, cup), 1);
}

TEST_F(TransferTest, APieceLiftedOffItsSlotAndDroppedNowhereIsWornAgain) {
    storage->SetEquipment(EquipmentType::armor, NewItem(bodyArmor));
    // The state is fetched before the slot is emptied, because afterwards the slot no longer gives
    // it.
    auto state = storage->armorSlot->GetItemEntityData();
    storage->SetEquipment(EquipmentType::armor, nullptr);  // the lift empties the slot
    // A slot has no cell, so the start is passed as (-1, -1) and the way back is found from the
    // area alone. No preview was made, so this is a drop on nothing.
    EXPECT_TRUE(items->MoveItemEntityToPreviewPosition(bodyArmor, state, Vector2Int(-1, -1), false,
                                                       ItemStoreArea::armorSlotArea));
    EXPECT_TRUE(storage->armorSlot->IsValidData());
}

TEST_F(TransferTest, WearingASmallerBackpackMailsWhatNoLongerFits) {
    storage->SetEquipment(EquipmentType::backpack, NewItem(bigBag));
    // Cell (4, 4) exists in the big bag's grid but lies outside the 3 x 3 grid of the small one,
    // so the bar cannot keep its place after the change.
    ASSERT_TRUE(Put(storage->backpackItemGridEntity, goldBar, 4, 4));
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, smallBag, 0, 0));
    // A smaller bag is no upgrade for the slot rule, so it is worn directly.
    Lifted lifted = Lift(ItemStoreArea::warehouseArea, smallBag);
    EXPECT_TRUE(items->SwitchEquipment(lifted.state, ItemStoreArea::warehouseArea));
    EXPECT_EQ(storage->backpackItemGridEntity->widthCellCount, 3);
    EXPECT_EQ(local->mailDataList.mailDataList.size(), 1u);
    // The bag taken off goes to the warehouse, while the one mail counted above is for the bar.
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, bigBag), 1);
}
