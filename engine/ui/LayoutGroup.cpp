// Children are anchored to the group's top-left corner so their place does not depend on its size.
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> out;
    if (!rectTransform()) return out;
    for (Transform* c : transform()->Children())
        if (c->gameObject()->activeSelf())
            if (RectTransform* r = RectTransform::Of(c->gameObject())) out.push_back(r);
    return out;
}

void LayoutGroup::PlaceTopLeft(RectTransform& child, float x, float y, Vector2 size) {
    child.anchorMin = child.anchorMax = Vector2{0.0f, 1.0f};
    child.sizeDelta = size;
    child.anchoredPosition = {x + child.pivot.x * size.x, -y - (1.0f - child.pivot.y) * size.y};
}

}  // namespace engine
