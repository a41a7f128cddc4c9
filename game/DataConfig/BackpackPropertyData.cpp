// The worn backpack's grid size and look.
#include "DataConfig/BackpackPropertyData.h"

#include "DataConfig/EquipmentSlot.h"
#include "Manager/DataConfigManager.h"

// Copies the item grid's size and the skeleton name from the worn backpack's table row, leaving
// the members as initialised when the slot is null, invalid or of another type, or no manager or
// row is found.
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
