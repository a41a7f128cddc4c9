// Base of the interface components on a GameObject with a RectTransform: graphics, controls, layout and
// pointer handlers. Handlers answer the kinds they declare in HandledEvents(); the event system finds the
// nearest object up the ancestors that has a handler of the kind.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiDrawList;
struct UiMatrix;

enum UiEventKind : int {
    kPointerDown = 1,
    kPointerUp = 2,
    kPointerClick = 4,
    kBeginDrag = 8,
    kDrag = 16,
    kEndDrag = 32,
    kScroll = 64,
};

class UiBehaviour : public Component {
  public:
    UiBehaviour() { JoinFamily(kUiFamily); }

    // The rectangle of this object; nullptr on an object without one.
    RectTransform* rectTransform() const;

    // Bit set of UiEventKind this component answers.
    virtual int HandledEvents() const { return 0; }
    virtual void OnPointerDown(PointerEventData& data) { (void)data; }
    virtual void OnPointerUp(PointerEventData& data) { (void)data; }
    virtual void OnPointerClick(PointerEventData& data) { (void)data; }
    virtual void OnBeginDrag(PointerEventData& data) { (void)data; }
    virtual void OnDrag(PointerEventData& data) { (void)data; }
    virtual void OnEndDrag(PointerEventData& data) { (void)data; }
    // The mouse wheel turned over the object (data.scrollDelta).
    virtual void OnScroll(PointerEventData& data) { (void)data; }

    // Graphics: whether the pointer can hit this component, and its draw commands.
    virtual bool IsRaycastTarget() const { return false; }
    virtual void Populate(UiDrawList& list, const UiMatrix& toScreen) {
        (void)list;
        (void)toScreen;
    }
    // Layout hooks: preferred size for fitters, arranging children for groups.
    virtual bool HasPreferredSize() const { return false; }
    virtual Vector2 PreferredSize() const { return {}; }
    virtual bool IsLayoutGroup() const { return false; }
    virtual void ArrangeChildren() {}
    virtual bool IsSizeFitter() const { return false; }
    virtual void FitSize() {}
    virtual bool IsMask() const { return false; }

    // Calls f on every enabled interface component of the object, in order.
    template <class F>
    static void ForEach(const RectTransform& rect, F&& f) {
        for (UiBehaviour* u : rect.UiComponents())
            if (u->enabled()) f(*u);
    }
    template <class F>
    static void ForEach(const GameObject& object, F&& f) {
        if (const RectTransform* r = RectTransform::Of(&object)) return ForEach(*r, f);
        for (auto& c : object.Components())
            if (c->enabled())
                if (c->IsInFamily(kUiFamily)) f(*static_cast<UiBehaviour*>(c.get()));
    }

  private:
    mutable UiLookupCache<RectTransform> rectCache;
};

}  // namespace engine
