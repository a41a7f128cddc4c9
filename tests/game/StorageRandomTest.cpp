// Thousands of random drags, quick transfers, sales, purchases, mail takes and rebuilds: no item may
// appear twice or vanish outside a sale, and the coins must match what was paid and earned.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/SaveFixture.h"

using namespace saveTest;

namespace {

// Runs a seeded sequence of 4000 random player actions against the real storage and item code and
// checks the books after the steps that act. Two running totals, `expectedItems` and
// `expectedCoins`, are adjusted only by a sale or a successful purchase; after the action,
// `CountItems()` and the silver coins must equal them. Drags, moves, mail takes, resizes and
// housekeeping leave both totals alone, so an item lost, doubled or charged for there fails at
// that step. `RandomEntry()` supplies the item to act on, and a step that finds nothing to act on
// is skipped.
const ItemStoreArea gridAreas[] = {ItemStoreArea::warehouseArea,     ItemStoreArea::backpackArea,
                                   ItemStoreArea::safeBoxArea,       ItemStoreArea::weaponArea,
                                   ItemStoreArea::bulletCarrierArea, ItemStoreArea::searchArea};
const ItemStoreArea slotAreas[] = {ItemStoreArea::helmetSlotArea, ItemStoreArea::armorSlotArea,
                                   ItemStoreArea::cuishSlotArea, ItemStoreArea::backpackSlotArea};
const int shopIds[] = {rifle,     pistol,   scope,    scope2, grip,  helmet3, helmet4,
                       bodyArmor, legArmor, smallBag, bigBag, heal1, heal2,   painkiller,
                       grenade,   goldBar,  watch,    cup,    crate};

}  // namespace

class StorageRandomTest : public SaveFixture {
  protected:
    // The result is used directly as an index, so it must lie in 0 to count - 1. The literal
    // counts passed in, such as 6 for `gridAreas` and 4 for `slotAreas`, have to change together
    // with those arrays.
    int Pick(int count) { return engine::Random::Range(0, count); }

    // Every item the player has: grid entries, worn pieces and mails. Grid states must be distinct objects.
    int CountItems() {
        // Identity is the address of the state object, shared across grids and mails. Two crates
        // with separate states are fine, while one state reachable from two places fails, as would
        // two entries whose state is null.
        std::set<const ItemEntityData*> seen;
        int count = 0;
        for (ItemStoreArea area : gridAreas)
            for (const auto& entry : storage->GetItemGridEntity(area)->itemStoreDatas) {
                EXPECT_TRUE(seen.insert(entry->itemEntityData.get()).second) << "item state in two places";
                ++count;
            }
        for (const auto& mail : local->mailDataList.mailDataList) {
            EXPECT_TRUE(seen.insert(mail->itemEntityData.get()).second) << "mailed item also elsewhere";
            ++count;
        }
        // Worn pieces are counted but not entered in `seen`. One that is still in a grid as well
        // shows up as a total that is one too high.
        for (const auto& slot :
             {storage->helmetSlot, storage->armorSlot, storage->cuishSlot, storage->backpackSlot})
            if (slot && slot->IsValidData()) ++count;
        return count;
    }

    // Returns a shared pointer, so the entry outlives its removal from the grid. `area` is an
    // output: it names the grid the entry came from, and is overwritten even when eight picks all
    // hit empty grids and the result is null.
    std::shared_ptr<ItemStoreData> RandomEntry(ItemStoreArea& area) {
        for (int tries = 0; tries < 8; ++tries) {
            area = gridAreas[Pick(6)];
            const auto& list = storage->GetItemGridEntity(area)->itemStoreDatas;
            if (!list.empty()) return list[static_cast<size_t>(Pick(static_cast<int>(list.size())))];
        }
        return nullptr;
    }
};

TEST_F(StorageRandomTest, RandomPlayKeepsItemsAndCoinsConsistent) {
    // Seeding comes before the profile is made, so a rerun of the same build draws the same
    // numbers and the traced step number leads back to the same failure.
    engine::Random::Seed(20261226);
    NewProfile();
    storage->searchItemGridEntity = std::make_shared<ItemGridEntity>(4, 5);
    for (int id : {rifle, helmet3, bodyArmor, heal1, goldBar, cup, crate, grenade, scope})
        storage->searchItemGridEntity->TryAddItem(id, NewItem(id), false);

    // The starting totals are measured, not assumed: a seed item that did not fit the 4 by 5
    // search grid is simply not expected later.
    int expectedItems = CountItems();
    int64_t expectedCoins = local->basicInformation.silverCoin;
    const InventoryGameState states[] = {InventoryGameState::mainMenu, InventoryGameState::battle,
                                         InventoryGameState::secretService};

    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        // The state changes at random before each action, so the totals have to hold for every
        // action in each of the three states.
        gameState = states[Pick(3)];
        int action = Pick(12);
        // Of the 12 equally likely draws, 0 to 3 drag, 6, 10 and 11 buy, and each other action has
        // one, so buying is three times as likely as selling.
        if (action >= 10) action = 6;  // buy more than sell, so grids fill up and overflow into the mail
        ItemStoreArea area = ItemStoreArea::none;
        if (action <= 3) {  // drag and drop somewhere
            auto entry = RandomEntry(area);
            if (!entry) continue;
            int itemId = entry->itemId;
            auto state = entry->itemEntityData;
            Vector2Int from(entry->indexX, entry->indexY);
            bool isRotate = entry->isRotate;
            // The item leaves its grid before the drop, as in a real drag, and `state` keeps it
            // alive meanwhile. From here on the move call alone must land it somewhere or put it
            // back at `from`; otherwise the count is one short.
            ASSERT_TRUE(items->RemoveItemEntity(itemId, from, area));
            if (Pick(4) == 0) {
                // The slot is drawn without looking at the item, so a gold bar may be dropped on
                // the helmet slot and must still not be lost.
                items->PreviewEquipmentSlot(slotAreas[Pick(4)], isRotate);
            } else {
                ItemStoreArea target = gridAreas[Pick(6)];
                auto grid = storage->GetItemGridEntity(target);
                // The position may be one past the last cell: on a 4 by 5 grid x runs from 0 to 4
                // although the columns end at 3. The validity flag is random too, so drops marked
                // valid can still lie off the grid or on other items.
                items->previewData = PreviewData{
                    Pick(2) == 0, Vector2Int(Pick(grid->widthCellCount + 1), Pick(grid->heightCellCount + 1)),
                    target};
            }
            items->MoveItemEntityToPreviewPosition(itemId, state, from, isRotate, area);
        } else if (action == 4) {  // double tap
            auto entry = RandomEntry(area);
            if (!entry) continue;
            // Unlike in a drag, the item is still in its grid here, so the move itself has to take
            // it out. Left in both places, the same state would be found twice.
            if (area == ItemStoreArea::warehouseArea || area == ItemStoreArea::searchArea)
                items->MoveItemEntityToBackpackFreePosition(entry->itemId, entry->itemEntityData,
                                                            Vector2Int(entry->indexX, entry->indexY),
                                                            entry->isRotate, area, true);
            else
                items->MoveItemEntityToWarehouseFreePosition(entry->itemId, entry->itemEntityData,
                                                             Vector2Int(entry->indexX, entry->indexY),
                                                             entry->isRotate, area, true);
        } else if (action == 5) {  // sell
            auto entry = RandomEntry(area);
            if (!entry) continue;
            ASSERT_TRUE(
                items->RemoveItemEntity(entry->itemId, Vector2Int(entry->indexX, entry->indexY), area));
            storage->SellItem(entry->itemEntityData);
            // Selling pays the full configured price, the same amount a purchase takes, so buying
            // and selling one item leaves the coins where they were.
            expectedCoins += DataConfigManager::Instance()->GetItemConfig(entry->itemId)->price;
            --expectedItems;
        } else if (action == 6) {  // buy
            int itemId = shopIds[Pick(static_cast<int>(std::size(shopIds)))];
            // A refused purchase changes neither total, so the checks below also prove that it
            // took no coins and left no item behind.
            if (storage->TryBuyItem(itemId)) {
                expectedCoins -= DataConfigManager::Instance()->GetItemConfig(itemId)->price;
                ++expectedItems;
            }
        } else if (action == 7) {  // take a mail
            auto& mails = local->mailDataList.mailDataList;
            if (mails.empty()) continue;
            auto mail = mails[static_cast<size_t>(Pick(static_cast<int>(mails.size())))];
            // Room is checked first because the mail is deleted before its item is placed; with a
            // full warehouse the item would then have nowhere to be.
            if (!storage->IsCanGetItemToWarehouse({{mail->targetId, 1}})) continue;
            local->mailDataList.RemoveMailData(mail);
            ASSERT_NE(storage->GetItemToWarehouse(mail->targetId, mail->itemEntityData), nullptr);
        } else if (action == 8) {  // progress that resizes grids
            // None of these cases touches the expected totals. Items in a rebuilt or resized grid
            // must be carried over or turn up elsewhere, and a facility level must not cost silver
            // coins on this path.
            switch (Pick(4)) {
                case 0:
                    // Gives 0 or 3 remaining games, so the safe box is rebuilt both with and
                    // without its extension while it may hold items.
                    local->basicInformation.residueUseExtendSafeBoxGameCount = Pick(2) * 3;
                    storage->ReGenerateSafeBoxItemGridEntity();
                    break;
                case 1:
                    local->LevelUpFacility(Pick(2) == 0 ? FacilityType::workbench
                                                        : FacilityType::bulletCarrier);
                    break;
                case 2:
                    local->AddPlayerExp(Pick(5000));
                    break;
                default:
                    storage->TransferBackpackItemToWarehouse();
                    break;
            }
        } else {  // housekeeping
            if (Pick(2) == 0)
                storage->ClearUpWarehouse();
            else
                storage->UseRecoverValue(0);
        }
        ASSERT_EQ(CountItems(), expectedItems);
        ASSERT_EQ(local->basicInformation.silverCoin, expectedCoins);
    }
    // The play must have filled the warehouse enough to mail some items.
    EXPECT_GT(expectedItems, 100);
}
