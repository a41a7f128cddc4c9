// State of one cell of an item grid; saved as its number.
#pragma once

#include "Tools/Util/EnumExtensions.h"

enum class CellOccupyType {
    empty = 0,
    occupied = 1,
    unAvailable = 2,      // locked: beyond the grid's current capacity
    willUnAvailable = 3,  // locked but still covered; becomes unAvailable when the item leaves
};

RAID_ENUM_TABLE(CellOccupyType, {CellOccupyType::empty, "empty", nullptr},
                {CellOccupyType::occupied, "occupied", nullptr},
                {CellOccupyType::unAvailable, "unAvailable", nullptr},
                {CellOccupyType::willUnAvailable, "willUnAvailable", nullptr});
