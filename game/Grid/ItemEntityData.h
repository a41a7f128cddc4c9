// The state that travels with one item from grid to grid, into a worn slot and into mail.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "Tools/Schema/RecordCodec.h"

class ItemEntityData {
  public:
    int itemId = 0;
    bool isBringOut = false;  // already part of the player's brought-out stock
    int durability = 0;       // remaining amount of a consumable or armour piece
    int maxDurability = 0;
    bool isTemp = false;  // stands for a worn piece, handed out by its slot

    ItemEntityData() = default;
    explicit ItemEntityData(int itemId) : itemId(itemId) {}

    // The state of a brand-new item of that id: keys 20, armour its armour value, healing, repair,
    // painkiller and surgery props their value, everything else 0. Null for an unknown id.
    static std::shared_ptr<ItemEntityData> GetItemOriginalEntityData(int itemId);
};

template <>
struct RecordSchema<ItemEntityData> {
    static constexpr auto fields = std::tuple{
        RecordField("itemId", &ItemEntityData::itemId),
        RecordField("isBringOut", &ItemEntityData::isBringOut),
        RecordField("durability", &ItemEntityData::durability, ValueRule::AtLeast(0)),
        RecordField("maxDurability", &ItemEntityData::maxDurability, ValueRule::AtLeast(0)),
        RecordField("isTemp", &ItemEntityData::isTemp),
    };
};

RAID_RECORD_JSON(ItemEntityData)

// Shared states are saved as their object (null when absent); reading gives a new object.
void to_json(nlohmann::json& j, const std::shared_ptr<ItemEntityData>& p);
void from_json(const nlohmann::json& j, std::shared_ptr<ItemEntityData>& p);
