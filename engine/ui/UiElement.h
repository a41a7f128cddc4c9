// Base of every part placed on a UI node: graphics, controls, layout, and pointer handlers.
// Handlers answer the kinds they declare in HandledEvents(); the event system finds the nearest node
// up the ancestors that has a handler of the kind.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class UiNode;
class UiDrawList;
struct UiMatrix;

enum UiEventKind : int {
    kPointerDown = 1,
    kPointerUp = 2,
    kPointerClick = 4,
    kBeginDrag = 8,
    kDrag = 16,
    kEndDrag = 32,
};

class UiElement : public Object {
  public:
    UiElement() = default;
    UiElement(const UiElement& other) : Object(other), isEnabled(other.isEnabled) {}
    UiElement& operator=(const UiElement&) = delete;
    ~UiElement() override = default;

    virtual std::unique_ptr<UiElement> Clone() const = 0;
    // After a subtree was cloned: point node references into the original at the copies.
    virtual void RemapReferences(const std::unordered_map<const UiNode*, UiNode*>& map) { (void)map; }

    UiNode* node() const { return owner; }
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Bit set of UiEventKind this element answers.
    virtual int HandledEvents() const { return 0; }
    virtual void OnPointerDown(PointerEventData& data) { (void)data; }
    virtual void OnPointerUp(PointerEventData& data) { (void)data; }
    virtual void OnPointerClick(PointerEventData& data) { (void)data; }
    virtual void OnBeginDrag(PointerEventData& data) { (void)data; }
    virtual void OnDrag(PointerEventData& data) { (void)data; }
    virtual void OnEndDrag(PointerEventData& data) { (void)data; }

    // Once a frame while active, after the scene's Update.
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    // Graphics: whether the pointer can hit this element, and its draw commands.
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

  private:
    friend class UiNode;
    UiNode* owner = nullptr;
    bool isEnabled = true;
};

// Implements Clone() by copy.
template <class T, class Base = UiElement>
class UiElementOf : public Base {
  public:
    using Base::Base;
    std::unique_ptr<UiElement> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace engine
