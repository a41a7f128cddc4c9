// Footprint helpers: which cells an item of a given size covers.
#pragma once

#include <vector>

#include "Tools/CellSystem/Vector2Int.h"

class CellSystem {
  public:
    // Every offset of the footprint, column by column: (0,0), (0,1), ..., (1,0), ...
    static std::vector<Vector2Int> GetCellTypeOffsetIndexes(Vector2Int size);
    static int GetCellCount(Vector2Int size) { return size.x * size.y; }
};
