// Grid placement; the alignment moves the whole block of cells inside the group.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

// Turns a child count into a block size and places the active children row by row inside it.
// SizeFor does the arithmetic for both the preferred size and the arrangement, so the two agree on
// rows, gaps and padding. ArrangeChildren takes the padding off that size again, shifts the block
// by the alignment and hands each cell to PlaceTopLeft.
Vector2 GridLayoutGroup::SizeFor(int cellCount) const {
    int columns = std::max(1, constraintCount);
    int usedColumns = std::min(columns, cellCount);
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = cellCount <= 0 ? 0 : (cellCount + columns - 1) / columns;
    // Gaps lie only between cells, and zero cells must give 0 rather than a negative gap.
    auto span = [](int n, float cell, float gap) { return n <= 0 ? 0.0f : n * cell + (n - 1) * gap; };
    return {padding.left + padding.right + span(usedColumns, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

Vector2 GridLayoutGroup::PreferredSize() const {
    // A fixed column count keeps its width whatever the number of children.
    int n = static_cast<int>(ActiveChildren().size());
    Vector2 s = SizeFor(n);
    Vector2 full = SizeFor(std::max(n, std::max(1, constraintCount)));
    return {full.x, s.y};
}

void GridLayoutGroup::ArrangeChildren() {
    if (!rectTransform()) return;
    std::vector<RectTransform*> children = ActiveChildren();
    int columns = std::max(1, constraintCount);
    Vector2 block = SizeFor(static_cast<int>(children.size()));
    Vector2 size = rectTransform()->Size();
    float inner = block.x - padding.left - padding.right;
    float innerH = block.y - padding.top - padding.bottom;
    // The alignment value is read as row * 3 + column: 5 gives column 2 (right) and row 1
    // (middle).
    int column = static_cast<int>(childAlignment) % 3;
    int row = static_cast<int>(childAlignment) / 3;
    float availableW = size.x - padding.left - padding.right;
    float availableH = size.y - padding.top - padding.bottom;
    // A block wider than the space gets a negative shift: 320 centred in 200 starts 60 left of the
    // padding.
    float offsetX = padding.left + (column == 1   ? (availableW - inner) * 0.5f
                                    : column == 2 ? availableW - inner
                                                  : 0.0f);
    float offsetY = padding.top + (row == 1   ? (availableH - innerH) * 0.5f
                                   : row == 2 ? availableH - innerH
                                              : 0.0f);
    for (size_t i = 0; i < children.size(); ++i) {
        int c = static_cast<int>(i) % columns;
        int r = static_cast<int>(i) / columns;
        PlaceTopLeft(*children[i], offsetX + c * (cellSize.x + spacing.x),
                     offsetY + r * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace engine
