// The worn backpack's grid size and look.
#include "Grid/BackpackPropertyData.h"

#include "Grid/EquipmentSlot.h"
#include "Services/DataConfigManager.h"

// Copies grid size and look from the backpack's table row once the slot proves to hold a valid
// backpack; any failed check returns early and leaves the 0 x 0 defaults with an empty asset name.
BackpackPropertyData::BackpackPropertyData(const EquipmentSlot* equipmentSlot) {
    if (!equipmentSlot || equipmentSlot->equipmentType != EquipmentType::backpack ||
        !equipmentSlot->IsValidData())
        return;
    auto* manager = DataConfigManager::Instance();
    const BackpackConfig* backpack =
        manager ? manager->GetBackpackConfig(equipmentSlot->equipmentId) : nullptr;
    if (!backpack) return;
    backpackWidth = backpack->itemCapacityWidth;
    backpackHeight = backpack->itemCapacityHeight;
    backpackAssetName = backpack->skeletonAssetName;
}
