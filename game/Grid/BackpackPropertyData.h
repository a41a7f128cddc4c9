// The worn backpack's grid size and look.
#pragma once

#include <string>

class EquipmentSlot;

class BackpackPropertyData {
  public:
    int backpackWidth = 0;
    int backpackHeight = 0;
    std::string backpackAssetName;

    BackpackPropertyData() = default;
    // 0 x 0 without a valid backpack in the slot.
    explicit BackpackPropertyData(const EquipmentSlot* equipmentSlot);
};
