// Footprint helpers: which cells an item of a given size covers.
#include "Tools/CellSystem/CellSystem.h"

#include <cstddef>

std::vector<Vector2Int> CellSystem::GetCellTypeOffsetIndexes(Vector2Int size) {
    std::vector<Vector2Int> offsets;
    if (size.x <= 0 || size.y <= 0) return offsets;
    offsets.reserve(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) offsets.emplace_back(i, j);
    return offsets;
}
