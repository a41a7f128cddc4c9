// One item placed on a grid: its top-left cell, how it lies and its own state.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "Grid/ItemEntityData.h"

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

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemStoreData, itemId, indexX, indexY, isRotate, isSearched,
                                                isAdvancedrop, itemEntityData)

void to_json(nlohmann::json& j, const std::shared_ptr<ItemStoreData>& p);
void from_json(const nlohmann::json& j, std::shared_ptr<ItemStoreData>& p);
