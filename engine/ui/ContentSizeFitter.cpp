// A text is fitted in width first so that its wrapped height is measured at the new width.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::FitSize() {
    RectTransform* n = rectTransform();
    if (!n) return;
    const UiBehaviour* source = nullptr;
    ForEach(*gameObject(), [&](UiBehaviour& e) {
        if (&e != this && e.HasPreferredSize() && (!source || e.IsLayoutGroup())) source = &e;
    });
    if (!source) return;
    if (horizontalFit == FitMode::PreferredSize)
        n->SetSizeWithCurrentAnchors(true, source->PreferredSize().x);
    if (verticalFit == FitMode::PreferredSize) n->SetSizeWithCurrentAnchors(false, source->PreferredSize().y);
}

}  // namespace engine
