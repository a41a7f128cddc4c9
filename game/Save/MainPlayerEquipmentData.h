// The saved copy of the four worn slots.
#pragma once

#include <nlohmann/json.hpp>

#include "Grid/EquipmentSlot.h"

class MainPlayerEquipmentData {
  public:
    EquipmentSlot helmetSlot;
    EquipmentSlot armorSlot;
    EquipmentSlot cuishSlot;
    EquipmentSlot backpackSlot;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MainPlayerEquipmentData, helmetSlot, armorSlot, cuishSlot,
                                                backpackSlot)
