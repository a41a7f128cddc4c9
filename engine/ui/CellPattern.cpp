/*
 * Lays out, hit-tests and draws a grid whose stored contents are one colour per cell, the length
 * of that list being the cell count. Positions are computed from the index, cell size, spacing and
 * column count, first y down from the block's top left, then flipped into the object's y-up units.
 * Drawing and the screen rectangle share that path, while the point lookup runs the same
 * arithmetic backwards, so a layout change has to be made in both.
 */
#include "engine/ui/CellPattern.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Cells that remain keep their colours; shrinking drops cells from the end, and a negative count
// empties the block.
void CellPattern::Resize(int cellCount, Color color) {
    colors.resize(static_cast<size_t>(std::max(0, cellCount)), color);
}

void CellPattern::SetColor(int index, Color color) {
    if (index >= 0 && index < CellCount()) colors[static_cast<size_t>(index)] = color;
}

Color CellPattern::ColorAt(int index) const {
    return index >= 0 && index < CellCount() ? colors[static_cast<size_t>(index)] : Color{};
}

// Seven cells in 3 columns take (7 + 2) / 3 = 3 rows; with cells of 100 and spacing 10 that is 320
// by 320. Two cells fill only 2 columns, so the width is 210.
Vector2 CellPattern::SizeFor(int cellCount) const {
    int perRow = std::max(1, columns);
    int usedColumns = std::min(perRow, cellCount);
    int rows = cellCount <= 0 ? 0 : (cellCount + perRow - 1) / perRow;
    auto span = [](int n, float cell, float gap) { return n <= 0 ? 0.0f : n * cell + (n - 1) * gap; };
    return {span(usedColumns, cellSize.x, spacing.x), span(rows, cellSize.y, spacing.y)};
}

Rect CellPattern::CellRectFromTopLeft(int index) const {
    int perRow = std::max(1, columns);
    int c = index % perRow;
    int r = index / perRow;
    return {c * (cellSize.x + spacing.x), r * (cellSize.y + spacing.y), cellSize.x, cellSize.y};
}

Rect CellPattern::LocalCellRect(const Rect& local, int index) const {
    Rect fromTop = CellRectFromTopLeft(index);
    return {local.x + fromTop.x, local.YMax() - fromTop.y - fromTop.height, fromTop.width, fromTop.height};
}

Rect CellPattern::CellScreenRect(int index) const {
    RectTransform* rect = rectTransform();
    if (!rect || index < 0 || index >= CellCount()) return {};
    return rect->ScreenMatrix().ApplyBounds(LocalCellRect(rect->LocalRect(), index));
}

int CellPattern::CellAt(Vector2 screenPoint) const {
    RectTransform* rect = rectTransform();
    if (!rect || CellCount() == 0) return -1;
    Rect local = rect->LocalRect();
    Vector2 p = rect->ScreenToLocalPoint(screenPoint);
    float x = p.x - local.x;
    float y = local.YMax() - p.y;
    float pitchX = cellSize.x + spacing.x;
    float pitchY = cellSize.y + spacing.y;
    if (x < 0.0f || y < 0.0f || pitchX <= 0.0f || pitchY <= 0.0f) return -1;
    int perRow = std::max(1, columns);
    int rows = (CellCount() + perRow - 1) / perRow;
    // The last cell whose span holds the point: with overlap that is the one drawn on top.
    int c = std::min(static_cast<int>(x / pitchX), perRow - 1);
    // The clamp keeps the overhang of the last row: with two rows of height 100 and spacing -20, y
    // = 170 divides to row 2, yet row 1 spans 80 to 180 and holds it.
    int r = std::min(static_cast<int>(y / pitchY), rows - 1);
    // The division counts a gap to the cell before it: with cells of 100 and spacing 10, x = 105
    // gives column 0 and is turned down here.
    if (x > c * pitchX + cellSize.x || y > r * pitchY + cellSize.y) return -1;
    int index = r * perRow + c;
    return index < CellCount() ? index : -1;
}

void CellPattern::Populate(UiDrawList& list, const UiMatrix& m) {
    RectTransform* rect = rectTransform();
    if (!rect || colors.empty()) return;
    Rect local = rect->LocalRect();
    int perRow = std::max(1, columns);
    int rows = (CellCount() + perRow - 1) / perRow;
    int firstRow = 0;
    int lastRow = rows - 1;
    // Rows wholly outside the clip are cut away anyway, so they are not built.
    const Rect* clip = list.CurrentClip();
    float pitchY = cellSize.y + spacing.y;
    // Whole rows can be skipped only while they run level on screen; a rotated block relies on the
    // test per cell below.
    if (clip && pitchY > 0.0f && std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && std::fabs(m.d) > 1e-6f) {
        UiMatrix toLocal = m.Inverse();
        Rect seen = toLocal.ApplyBounds(*clip);
        float top = local.YMax() - seen.YMax();
        float bottom = local.YMax() - seen.y;
        // Row r spans [r * pitch, r * pitch + cell] from the top.
        firstRow = std::max(0, static_cast<int>(std::floor((top - cellSize.y) / pitchY)) + 1);
        // With cells of 100, pitch 110 and a clip from 330 to 600 below the top, rows 3 to 5 are
        // built: row 2 ends at 320 and row 6 starts at 660.
        lastRow = std::min(rows - 1, static_cast<int>(std::ceil(bottom / pitchY)) - 1);
    }
    bool isAxisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = 0; c < perRow; ++c) {
            int index = r * perRow + c;
            // Indices rise in drawing order, so the first one past the end finishes a short last
            // row and the whole block.
            if (index >= CellCount()) return;
            Rect cell = LocalCellRect(local, index);
            Rect face{cell.x + inset, cell.y + inset, cell.width - 2.0f * inset, cell.height - 2.0f * inset};
            const Color& color = colors[static_cast<size_t>(index)];
            Rect onScreen = m.ApplyBounds(face);
            // Judged as a face object of its own would be: wholly outside the clip, it is not built.
            if (clip && !(clip->x < onScreen.XMax() && onScreen.x < clip->XMax() &&
                          clip->y < onScreen.YMax() && onScreen.y < clip->YMax()))
                continue;
            if (isAxisAligned) {
                list.FillRect(onScreen, color);
            } else {
                Vector2 corners[4] = {m.Apply({face.x, face.y}), m.Apply({face.XMax(), face.y}),
                                      m.Apply({face.XMax(), face.YMax()}), m.Apply({face.x, face.YMax()})};
                list.FillQuad(corners, color);
            }
        }
    }
}

}  // namespace engine
