// The teammate's take and swap rule.
#include "Battle/TeammateLoot.h"

#include <climits>
#include <memory>

#include "Grid/ItemGridEntity.h"
#include "Services/DataConfigManager.h"

namespace {

// An unknown item counts as worth 0, so it cannot displace a backpack item whose price is 0 or
// more.
int PriceOf(int itemId) {
    auto* config = DataConfigManager::Instance();
    const ItemConfig* item = config ? config->GetItemConfig(itemId) : nullptr;
    return item ? item->price : 0;
}

}  // namespace

// Handles one unsearched item per call. True means an item was looked at, not that it was kept;
// false means none is left, so repeated calls work through the container.
bool TeammateLoot::TeammateTakeItem(ItemGridEntity& containerGrid, ItemGridEntity& teammateBackpack) {
    std::shared_ptr<ItemStoreData> taken;
    for (auto& entry : containerGrid.itemStoreDatas)
        if (entry && !entry->isSearched) {
            taken = entry;
            break;
        }
    if (!taken) return false;
    // Marked before the decision, so a rejected item stays in the container without being picked
    // again.
    taken->isSearched = true;

    bool isKept = false;
    // The limit counts items, not cells. Below it, an item that does not fit is simply left behind
    // and no swap is tried.
    if (static_cast<int>(teammateBackpack.itemStoreDatas.size()) >= fullItemCount) {
        int minPrice = INT_MAX;
        std::shared_ptr<ItemStoreData> cheapest = teammateBackpack.GetMinPriceItemStoreData(minPrice);
        // The price must be strictly higher; at equal prices the backpack stays as it is.
        if (cheapest && PriceOf(taken->itemId) > minPrice) {
            teammateBackpack.RemoveItem(cheapest->itemId, Vector2Int(cheapest->indexX, cheapest->indexY));
            isKept = teammateBackpack.TryAddItem(taken->itemId, taken->itemEntityData);
            // No room for the new item even in the freed place: the cheapest one goes back where it
            // was instead of being lost for nothing.
            if (!isKept)
                teammateBackpack.AddItem(cheapest->itemId, cheapest->isRotate,
                                         Vector2Int(cheapest->indexX, cheapest->indexY),
                                         cheapest->itemEntityData, cheapest->isAdvancedrop);
        }
    } else {
        isKept = teammateBackpack.TryAddItem(taken->itemId, taken->itemEntityData);
    }
    // Removed only once the backpack has it, so the item is neither lost nor doubled.
    if (isKept) containerGrid.RemoveItem(taken->itemId, Vector2Int(taken->indexX, taken->indexY));
    return true;
}
