// A block of equal cells, rows of a fixed column count from the top left, drawn as one element: each
// cell is a square of its own colour inset in its cell. Only the cells inside the clip around it are
// built, so a long scrolled grid costs what is in sight. The pointer hits the whole block; CellAt
// tells which cell is under a point.
#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class CellPattern : public ComponentOf<CellPattern, UiBehaviour> {
  public:
    Vector2 cellSize{100.0f, 100.0f};
    // Negative spacing makes neighbours overlap.
    Vector2 spacing;
    int columns = 1;
    // The drawn square lies this far inside each edge of its cell.
    float inset = 0.0f;
    bool raycastTarget = true;

    // Sets the number of cells; new cells take the colour given.
    void Resize(int cellCount, Color color);
    int CellCount() const { return static_cast<int>(colors.size()); }
    void SetColor(int index, Color color);
    Color ColorAt(int index) const;

    // The span of the cells: n columns take n * cell + (n - 1) * spacing.
    Vector2 SizeFor(int cellCount) const;
    // A cell's rectangle from the block's top-left corner, x right and y down.
    Rect CellRectFromTopLeft(int index) const;
    // The cell's rectangle on screen, and the cell under a screen point (-1 when none; where cells
    // overlap, the later one, which is drawn on top).
    Rect CellScreenRect(int index) const;
    int CellAt(Vector2 screenPoint) const;

    bool IsRaycastTarget() const override { return raycastTarget; }
    void Populate(UiDrawList& list, const UiMatrix& toScreen) override;

  private:
    // The cell's rectangle in the object's own units (y up).
    Rect LocalCellRect(const Rect& local, int index) const;
    std::vector<Color> colors;
};

}  // namespace engine
