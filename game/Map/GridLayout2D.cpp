// The grid arrangement of child objects.
#include "Map/GridLayout2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"

// Places the active children row by row in columnCount columns, going right and then down, and
// overwrites their local positions with z at 0. Inactive children take up no cell.
void GridLayout2D::ArrangeChildren() {
    std::vector<engine::Transform*> children;
    for (engine::Transform* child : transform()->Children())
        if (child->gameObject()->activeSelf()) children.push_back(child);
    if (children.empty()) return;
    int n = static_cast<int>(children.size());
    // At least one column, since k % c and k / c below would otherwise divide by zero.
    int c = std::max(columnCount, 1);
    float stepX = cellSize.x + spacing.x;
    float stepY = cellSize.y + spacing.y;
    // From n - 1: one child gives -1, and a full last row is not counted twice.
    int rowSpan = static_cast<int>(std::ceil(static_cast<float>(n - 1) / static_cast<float>(c))) - 1;
    for (int k = 0; k < n; ++k) {
        float x = padding.x + stepX * static_cast<float>(k % c);
        float y = -padding.z - stepY * static_cast<float>(k / c);
        if (centerAlign) {
            // Uses the full column count: four columns with step 1.2 and no padding span 3.6, so x
            // runs from -1.8 to 1.8.
            x -= (padding.x + stepX * static_cast<float>(c - 1) + padding.y) / 2.0f;
            y += (padding.z + stepY * static_cast<float>(rowSpan) + padding.w) / 2.0f;
        }
        children[static_cast<size_t>(k)]->SetLocalPosition({x, y, 0.0f});
    }
}
