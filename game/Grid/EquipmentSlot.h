// One worn piece outside the grids (helmet, body armour, leg armour or backpack), named by its
// configuration id and carrying its durability.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "Grid/ItemEntityData.h"
#include "Tools/Schema/RecordCodec.h"
#include "Tools/Util/EnumExtensions.h"

enum class EquipmentType {
    none = 0,
    weapon = 1,
    accessory = 2,
    armor = 3,  // body armour
    helmet = 4,
    cuish = 5,  // leg armour
    backpack = 6,
};

RAID_ENUM_TABLE(EquipmentType, {EquipmentType::none, "none", nullptr},
                {EquipmentType::weapon, "weapon", nullptr}, {EquipmentType::accessory, "accessory", nullptr},
                {EquipmentType::armor, "armor", nullptr}, {EquipmentType::helmet, "helmet", nullptr},
                {EquipmentType::cuish, "cuish", nullptr}, {EquipmentType::backpack, "backpack", nullptr});

class EquipmentSlot {
  public:
    EquipmentType equipmentType = EquipmentType::none;
    int equipmentId = 0;  // the piece's correlationId: an armorId or a backpackId
    int equipmentValue = 0;
    int maxEquipmentValue = 0;
    bool isBringOut = false;

    EquipmentSlot() = default;
    // The slot that wears this item; an empty slot (id -1) when there is none.
    explicit EquipmentSlot(const std::shared_ptr<ItemEntityData>& itemEntityData);

    // A new temporary item state standing for the worn piece; null when the item table knows no such piece.
    std::shared_ptr<ItemEntityData> GetItemEntityData() const;
    bool IsValidData() const;

    // The equipment class of an item: weapon, accessory, armour by its armour kind, backpack, else none.
    static EquipmentType GetEquipmentType(int itemId);
};

template <>
struct RecordSchema<EquipmentSlot> {
    static constexpr auto fields = std::tuple{
        RecordField("equipmentType", &EquipmentSlot::equipmentType, ValueRule::Between(0, 6)),
        RecordField("equipmentId", &EquipmentSlot::equipmentId),
        RecordField("equipmentValue", &EquipmentSlot::equipmentValue, ValueRule::AtLeast(0)),
        RecordField("maxEquipmentValue", &EquipmentSlot::maxEquipmentValue, ValueRule::AtLeast(0)),
        RecordField("isBringOut", &EquipmentSlot::isBringOut),
    };
};

RAID_RECORD_JSON(EquipmentSlot)

void to_json(nlohmann::json& j, const std::shared_ptr<EquipmentSlot>& p);
void from_json(const nlohmann::json& j, std::shared_ptr<EquipmentSlot>& p);
