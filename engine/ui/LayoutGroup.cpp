// Children are anchored to the group's top-left corner so their place does not depend on its size.
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/UiNode.h"

namespace engine {

std::vector<UiNode*> LayoutGroup::ActiveChildren() const {
    std::vector<UiNode*> out;
    if (!node()) return out;
    for (auto& c : node()->children())
        if (c->activeSelf()) out.push_back(c.get());
    return out;
}

void LayoutGroup::PlaceTopLeft(UiNode& child, float x, float y, Vector2 size) {
    child.anchorMin = child.anchorMax = Vector2{0.0f, 1.0f};
    child.sizeDelta = size;
    child.anchoredPosition = {x + child.pivot.x * size.x, -y - (1.0f - child.pivot.y) * size.y};
}

}  // namespace engine
