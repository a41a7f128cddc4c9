// Fitters run children first (a parent's size may follow its children), groups run parents first.
#include "engine/ui/UiLayout.h"

#include "engine/core/ExceptionBoundary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

namespace {

// Skips children that are switched off, along with everything below them, and children without a
// RectTransform. Checking activeSelf is enough because the walk starts from a root that is active
// in the hierarchy.
template <class F>
void ForEachChild(const GameObject& o, F&& f) {
    for (Transform* c : o.transform()->Children()) {
        GameObject* child = c->gameObject();
        if (!child->activeSelf()) continue;
        if (RectTransform* r = RectTransform::Of(child)) f(*r);
    }
}

void Fit(RectTransform& o) {
    ForEachChild(*o.gameObject(), [](RectTransform& c) { Fit(c); });
    UiBehaviour::ForEach(o, [](UiBehaviour& u) {
        if (u.IsSizeFitter()) u.FitSize();
    });
}

// A nested group arranges its children only after its own parent has placed it, so it works from
// its current rectangle.
void Arrange(RectTransform& o) {
    UiBehaviour::ForEach(o, [](UiBehaviour& u) {
        if (u.IsLayoutGroup()) u.ArrangeChildren();
    });
    ForEachChild(*o.gameObject(), [](RectTransform& c) { Arrange(c); });
}

}  // namespace

void UiLayout::ForceRebuildLayoutImmediate(RectTransform& root) {
    GameObject* o = root.gameObject();
    // An inactive root is left as it is, with nothing measured or moved.
    if (!o || !o->activeInHierarchy()) return;
    Guarded("layout", o->name, [&] {
        Fit(root);
        Arrange(root);
        Fit(root);
        Arrange(root);
    });
}

}  // namespace engine
