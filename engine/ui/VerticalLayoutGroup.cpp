// Vertical stacking; the horizontal part of the alignment places narrower children.
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

// Measures and places the active children as one column, both methods working from the same child
// list and sizes. The preferred size is the widest child by the sum of the heights, with spacing
// only between children and the padding around them: three children 20 high with spacing 5 and no
// padding need 70.
Vector2 VerticalLayoutGroup::PreferredSize() const {
    std::vector<RectTransform*> children = ActiveChildren();
    float width = 0.0f;
    float height = 0.0f;
    for (RectTransform* c : children) {
        Vector2 s = c->Size();
        width = std::max(width, s.x);
        height += s.y;
    }
    if (children.size() > 1) height += spacing * static_cast<float>(children.size() - 1);
    return {padding.left + padding.right + width, padding.top + padding.bottom + height};
}

void VerticalLayoutGroup::ArrangeChildren() {
    if (!rectTransform()) return;
    float innerW = rectTransform()->Size().x - padding.left - padding.right;
    // The remainder by 3 picks the column, 0 left, 1 centre and 2 right, so an alignment value of
    // 5 places children at the right.
    int column = static_cast<int>(childAlignment) % 3;
    float y = padding.top;
    for (RectTransform* c : ActiveChildren()) {
        Vector2 s = c->Size();
        if (isChildControlWidth) s.x = innerW;
        float x = padding.left + (column == 1 ? (innerW - s.x) * 0.5f : column == 2 ? innerW - s.x : 0.0f);
        PlaceTopLeft(*c, x, y, s);
        y += s.y + spacing;
    }
}

}  // namespace engine
