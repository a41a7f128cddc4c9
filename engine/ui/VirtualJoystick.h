// An on-screen stick: pressed and dragged by one pointer at a time, it gives two axes in [-1, 1]
// (x right, y up) from the handle's offset over the radius.
#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class VirtualJoystick : public ComponentOf<VirtualJoystick, UiBehaviour> {
  public:
    Ref<RectTransform> handle;
    // Local units; 0 uses half the object's smaller side.
    float radius = 0.0f;
    // Offsets under this share of the radius read as 0.
    float deadZone = 0.0f;

    float Horizontal() const { return axes.x; }
    float Vertical() const { return axes.y; }
    Vector2 Direction() const { return axes; }
    bool IsHeld() const { return pointerId != kNoPointer; }
    int PointerId() const { return pointerId; }

    int HandledEvents() const override { return kPointerDown | kPointerUp | kBeginDrag | kDrag | kEndDrag; }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void Update() override;
    void OnDisable() override { Release(); }
    void RemapReferences(const CloneMap& map) override;

  private:
    static constexpr int kNoPointer = -1000;
    void Follow(Vector2 screenPoint);
    void Release();

    Vector2 axes;
    int pointerId = kNoPointer;
};

}  // namespace engine
