// Puts a prepared profile into the game's records (see PlayerProfile.h).
#include "support/PlayerProfile.h"

#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Save/LocalStorage.h"

// Writes the profile straight into the live records, skipping the optional values that are unset,
// and runs `more` last so that it can override everything before it.
bool PlayerProfile::ApplyTo(LocalStorage& local, GameDataStorage& storage) const {
    if (playerLevel) local.basicInformation.playerLevel = *playerLevel;
    if (playerExp) local.basicInformation.playerExp = *playerExp;
    if (silverCoin) local.basicInformation.silverCoin = *silverCoin;
    // Each facility climbs from its present level: from 1 to 3 the step runs twice, at 1 and at 2,
    // and one already at 3 or above is left alone, never lowered.
    for (auto [facility, level] : facilityLevels) {
        // Before the items, so a bigger warehouse is there for them; a level past the limit stops.
        for (int at = local.facilityData.GetFacilityLevel(facility); at < level; ++at) {
            local.LevelUpFacility(facility);
            if (local.facilityData.GetFacilityLevel(facility) == at) break;
        }
    }
    // `&=` does not short-circuit, so items after one that did not fit are still tried, and a
    // single failure keeps the result false.
    bool isAllStowed = true;
    for (auto [itemId, count] : warehouseItems)
        for (int i = 0; i < count; ++i)
            isAllStowed &= storage.warehouseItemGridEntity->TryAddItem(
                itemId, ItemEntityManager::GetItemOriginalEntityData(itemId));
    for (auto [slot, itemId] : equipment)
        storage.SetEquipment(slot, ItemEntityManager::GetItemOriginalEntityData(itemId));
    for (auto [itemId, count] : collections) local.collectionDataList.AddCollectionCount(itemId, count);
    if (tasks) local.taskDataList.taskDataList = *tasks;
    if (more) more(local, storage);
    return isAllStowed;
}
