// The place an item is in or is dropped on: a grid or a worn slot.
#pragma once

#include "Tools/Util/EnumExtensions.h"

// Numbers the places an item can be in: 1 to 6 are grids, 7 to 10 are worn slots, and none is the
// value a fresh drop preview starts with.
enum class ItemStoreArea {
    none = 0,
    searchArea = 1,
    backpackArea = 2,
    warehouseArea = 3,
    safeBoxArea = 4,
    weaponArea = 5,
    bulletCarrierArea = 6,
    helmetSlotArea = 7,
    armorSlotArea = 8,
    cuishSlotArea = 9,
    backpackSlotArea = 10,
};

// Pairs each enumerator with its own name as text. An enumerator added above needs a row here too,
// or the table will not know it.
RAID_ENUM_TABLE(ItemStoreArea, {ItemStoreArea::none, "none", nullptr},
                {ItemStoreArea::searchArea, "searchArea", nullptr},
                {ItemStoreArea::backpackArea, "backpackArea", nullptr},
                {ItemStoreArea::warehouseArea, "warehouseArea", nullptr},
                {ItemStoreArea::safeBoxArea, "safeBoxArea", nullptr},
                {ItemStoreArea::weaponArea, "weaponArea", nullptr},
                {ItemStoreArea::bulletCarrierArea, "bulletCarrierArea", nullptr},
                {ItemStoreArea::helmetSlotArea, "helmetSlotArea", nullptr},
                {ItemStoreArea::armorSlotArea, "armorSlotArea", nullptr},
                {ItemStoreArea::cuishSlotArea, "cuishSlotArea", nullptr},
                {ItemStoreArea::backpackSlotArea, "backpackSlotArea", nullptr});
