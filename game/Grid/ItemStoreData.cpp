// One item placed on a grid: its top-left cell, how it lies and its own state.
#include "Grid/ItemStoreData.h"

// Gives a copied grid entry its own item state and carries shared pointers to entries through
// JSON, with null standing for no entry.
ItemStoreData::ItemStoreData(const ItemStoreData& other)
    : itemId(other.itemId),
      indexX(other.indexX),
      indexY(other.indexY),
      isRotate(other.isRotate),
      isSearched(other.isSearched),
      isAdvancedrop(other.isAdvancedrop),
      itemEntityData(other.itemEntityData ? std::make_shared<ItemEntityData>(*other.itemEntityData)
                                          : nullptr) {}

ItemStoreData& ItemStoreData::operator=(const ItemStoreData& other) {
    if (this != &other) {
        // The copy is built first, so a throw while copying leaves this object as it was.
        ItemStoreData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void to_json(nlohmann::json& j, const std::shared_ptr<ItemStoreData>& p) {
    if (p)
        j = *p;
    else
        j = nullptr;
}

void from_json(const nlohmann::json& j, std::shared_ptr<ItemStoreData>& p) {
    if (j.is_null()) {
        p = nullptr;
        return;
    }
    auto value = std::make_shared<ItemStoreData>();
    // A throw while reading leaves p unchanged, because p is set only after this.
    j.get_to(*value);
    p = std::move(value);
}
