// The saved copy of the four worn slots.
#pragma once

#include <nlohmann/json.hpp>

#include "Grid/EquipmentSlot.h"
#include "Tools/Schema/RecordCodec.h"

// Groups four equipment slots into one record, which the field table below ties to JSON.
class MainPlayerEquipmentData {
  public:
    EquipmentSlot helmetSlot;
    EquipmentSlot armorSlot;
    EquipmentSlot cuishSlot;
    EquipmentSlot backpackSlot;
};

template <>
struct RecordSchema<MainPlayerEquipmentData> {
    // A slot added to the class also needs an entry here to be stored; the quoted names label the
    // saved values, so renaming one breaks the match with existing saves.
    static constexpr auto fields = std::tuple{
        RecordField("helmetSlot", &MainPlayerEquipmentData::helmetSlot),
        RecordField("armorSlot", &MainPlayerEquipmentData::armorSlot),
        RecordField("cuishSlot", &MainPlayerEquipmentData::cuishSlot),
        RecordField("backpackSlot", &MainPlayerEquipmentData::backpackSlot),
    };
};

RAID_RECORD_JSON(MainPlayerEquipmentData)
