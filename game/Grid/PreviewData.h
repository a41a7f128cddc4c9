// The current drop preview of a dragged item: where it would land and how it lies.
#pragma once

#include "Grid/ItemStoreArea.h"
#include "Tools/CellSystem/Vector2Int.h"

struct PreviewData {
    bool isRotate = false;
    Vector2Int position = Vector2Int::None();
    ItemStoreArea itemStoreArea = ItemStoreArea::none;
};
