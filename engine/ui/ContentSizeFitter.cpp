// A text is fitted in width first so that its wrapped height is measured at the new width.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/UiNode.h"

namespace engine {

void ContentSizeFitter::FitSize() {
    UiNode* n = node();
    if (!n) return;
    const UiElement* source = nullptr;
    for (auto& e : n->Elements())
        if (e.get() != this && e->enabled() && e->HasPreferredSize() && (!source || e->IsLayoutGroup()))
            source = e.get();
    if (!source) return;
    if (horizontalFit == FitMode::PreferredSize)
        n->SetSizeWithCurrentAnchors(true, source->PreferredSize().x);
    if (verticalFit == FitMode::PreferredSize) n->SetSizeWithCurrentAnchors(false, source->PreferredSize().y);
}

}  // namespace engine
