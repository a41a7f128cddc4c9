// Child lookups by fixed names.
#include "UI/MainCanvas/UiNodes.h"

#include <cmath>

#include "engine/core/Transform.h"

// The object's own text wins over those below it; after that, a text deep under child 0 is found
// before one directly on child 1.
engine::Text* UiNodes::FirstText(engine::GameObject* root) {
    if (!root) return nullptr;
    if (auto* t = root->GetComponent<engine::Text>()) return t;
    engine::RectTransform* r = engine::RectTransform::Of(root);
    if (!r) return nullptr;
    for (int i = 0; i < r->childCount(); ++i)
        if (engine::RectTransform* c = r->GetChild(i))
            if (engine::Text* t = FirstText(c->gameObject())) return t;
    return nullptr;
}

void UiNodes::SetAsLastSibling(engine::GameObject* o) {
    if (o && o->transform()) o->transform()->SetAsLastSibling();
}

void UiNodes::SetVerticalScaleSign(engine::RectTransform* r, float sign) {
    if (!r) return;
    // The old sign is dropped first, so repeated calls do not flip the arrow back: -2 with sign 1
    // gives 2, and with sign -1 stays -2.
    r->localScale.y = std::fabs(r->localScale.y) * (sign < 0.0f ? -1.0f : 1.0f);
}
