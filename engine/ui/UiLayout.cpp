// Fitters run children first (a parent's size may follow its children), groups run parents first.
#include "engine/ui/UiLayout.h"

#include "engine/core/ExceptionBoundary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

namespace {

template <class F>
void ForEachChild(const GameObject& o, F&& f) {
    for (Transform* c : o.transform()->Children()) {
        GameObject* child = c->gameObject();
        if (child->activeSelf() && RectTransform::Of(child)) f(*child);
    }
}

void Fit(GameObject& o) {
    ForEachChild(o, [](GameObject& c) { Fit(c); });
    UiBehaviour::ForEach(o, [](UiBehaviour& u) {
        if (u.IsSizeFitter()) u.FitSize();
    });
}

void Arrange(GameObject& o) {
    UiBehaviour::ForEach(o, [](UiBehaviour& u) {
        if (u.IsLayoutGroup()) u.ArrangeChildren();
    });
    ForEachChild(o, [](GameObject& c) { Arrange(c); });
}

}  // namespace

void UiLayout::ForceRebuildLayoutImmediate(RectTransform& root) {
    GameObject* o = root.gameObject();
    if (!o || !o->activeInHierarchy()) return;
    Guarded("layout", o->name, [&] {
        Fit(*o);
        Arrange(*o);
        Fit(*o);
        Arrange(*o);
    });
}

}  // namespace engine
