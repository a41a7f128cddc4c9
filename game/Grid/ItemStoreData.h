// One item placed on a grid: its top-left cell, how it lies and its own state.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "Grid/ItemEntityData.h"
#include "Grid/ItemGridEntityLimits.h"
#include "Tools/Schema/RecordCodec.h"

class ItemStoreData {
  public:
    int itemId = 0;
    int indexX = 0;
    int indexY = 0;
    bool isRotate = false;
    bool isSearched = true;      // false while it waits to be revealed in a loot search
    bool isAdvancedrop = false;  // came from the bonus drop of container loot
    std::shared_ptr<ItemEntityData> itemEntityData;

    ItemStoreData() = default;
    // Copies the plain fields and gives the copy its own item state.
    ItemStoreData(const ItemStoreData& other);
    ItemStoreData& operator=(const ItemStoreData& other);
    ItemStoreData(ItemStoreData&&) = default;
    ItemStoreData& operator=(ItemStoreData&&) = default;
};

template <>
struct RecordSchema<ItemStoreData> {
    static constexpr auto fields = std::tuple{
        RecordField("itemId", &ItemStoreData::itemId),
        RecordField("indexX", &ItemStoreData::indexX,
                    ValueRule::Between(0, ItemGridEntityLimits::maxWidth - 1)),
        RecordField("indexY", &ItemStoreData::indexY,
                    ValueRule::Between(0, ItemGridEntityLimits::maxHeight - 1)),
        RecordField("isRotate", &ItemStoreData::isRotate),
        RecordField("isSearched", &ItemStoreData::isSearched),
        RecordField("isAdvancedrop", &ItemStoreData::isAdvancedrop),
        RecordField("itemEntityData", &ItemStoreData::itemEntityData),
    };
};

RAID_RECORD_JSON(ItemStoreData)

void to_json(nlohmann::json& j, const std::shared_ptr<ItemStoreData>& p);
void from_json(const nlohmann::json& j, std::shared_ptr<ItemStoreData>& p);
