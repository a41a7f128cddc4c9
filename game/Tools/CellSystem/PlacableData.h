// Result of a placement search on an item grid.
#pragma once

#include "Tools/CellSystem/Vector2Int.h"

struct PlacableData {
    int itemId = 0;
    bool isRotate = false;
    Vector2Int size;                            // turned when isRotate
    Vector2Int targetPos = Vector2Int::None();  // top-left cell found, (-1, -1) when nothing fits
};
