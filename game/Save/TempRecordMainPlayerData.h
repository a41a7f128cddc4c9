// What a death takes from the player, kept for a revive: deep copies of the three carried grids and the
// four worn slots, so later changes of the live inventory never reach them.
#pragma once

#include "Grid/EquipmentSlot.h"
#include "Grid/ItemGridEntity.h"

class TempRecordMainPlayerData {
  public:
    ItemGridEntity backpackItemGridEntity;
    ItemGridEntity bulletCarrierItemGridEntity;
    ItemGridEntity weaponCarrierItemGridEntity;
    EquipmentSlot armorSlot;
    EquipmentSlot helmetSlot;
    EquipmentSlot cuishSlot;
    EquipmentSlot backpackSlot;
};
