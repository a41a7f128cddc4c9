// Fitting a node to a child text.
#include "UI/Widget/TextChildAdapter.h"

#include "UI/MainCanvas/UiNodes.h"

void TextChildAdapter::Start() {
    parentRect = engine::RectTransform::Of(gameObject());
    // A text assigned beforehand wins over the search.
    if (!childText) childText = UiNodes::FirstText(gameObject());
}

// With limits 100 and 300, 80 becomes 100 and 350 becomes 300. The maximum is applied last, so it
// wins if the two cross.
float TextChildAdapter::Limit(float size, float minSize, float maxSize) {
    if (minSize != 0.0f && size < minSize) size = minSize;
    if (maxSize != 0.0f && size > maxSize) size = maxSize;
    return size;
}

void TextChildAdapter::LateUpdate() {
    engine::RectTransform* r = parentRect.Get();
    engine::Text* t = childText.Get();
    // Nothing is resized until both the node and a text are found.
    if (!r || !t) return;
    if (horizontal)
        r->SetSizeWithCurrentAnchors(true, Limit(t->preferredWidth() + 2.0f * offsetX, minX, maxX));
    if (vertrical)
        r->SetSizeWithCurrentAnchors(false, Limit(t->preferredHeight() + 2.0f * offsetY, minY, maxY));
}
