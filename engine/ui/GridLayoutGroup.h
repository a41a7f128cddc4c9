// Places active children in cells of a fixed size, a fixed number of columns, rows first from the top
// left. Its preferred size is the cells' span: columns n give n * cell + (n - 1) * spacing.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
  public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    // Fixed column count (at least 1).
    int constraintCount = 1;

    void ArrangeChildren() override;
    Vector2 PreferredSize() const override;
    // Size for a number of cells, without building them.
    Vector2 SizeFor(int cellCount) const;
};

}  // namespace engine
