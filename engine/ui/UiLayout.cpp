// Fitters run children first (a parent's size may follow its children), groups run parents first.
#include "engine/ui/UiLayout.h"

#include "engine/core/ExceptionBoundary.h"
#include "engine/ui/UiNode.h"

namespace engine {

namespace {

void Fit(UiNode& node) {
    for (auto& c : node.children())
        if (c->activeSelf()) Fit(*c);
    for (auto& e : node.Elements())
        if (e->enabled() && e->IsSizeFitter()) e->FitSize();
}

void Arrange(UiNode& node) {
    for (auto& e : node.Elements())
        if (e->enabled() && e->IsLayoutGroup()) e->ArrangeChildren();
    for (auto& c : node.children())
        if (c->activeSelf()) Arrange(*c);
}

}  // namespace

void UiLayout::ForceRebuildLayoutImmediate(UiNode& root) {
    if (!root.activeInHierarchy()) return;
    Guarded("layout", root.name, [&] {
        Fit(root);
        Arrange(root);
        Fit(root);
        Arrange(root);
    });
}

}  // namespace engine
