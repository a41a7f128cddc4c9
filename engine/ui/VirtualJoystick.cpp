// The stick follows its own pointer every frame, so it moves from the first frame of a press, before
// any drag threshold, and other pointers never move it.
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Binds the stick to the pointer that pressed it and turns that pointer's position into axes and a
// handle offset. A press claims the pointer, Update and OnDrag pass its position to Follow, and
// Release clears the claim, the axes and the handle together.
void VirtualJoystick::RemapReferences(const CloneMap& map) {
    handle = map.Map(handle);
}

void VirtualJoystick::OnPointerDown(PointerEventData& data) {
    if (IsHeld()) return;
    pointerId = data.pointerId;
    Follow(data.position);
}

void VirtualJoystick::OnPointerUp(PointerEventData& data) {
    if (data.pointerId == pointerId) Release();
}

void VirtualJoystick::OnDrag(PointerEventData& data) {
    if (data.pointerId == pointerId) Follow(data.position);
}

void VirtualJoystick::Update() {
    if (!IsHeld()) return;
    // Asks the input directly, so the stick also lets go when no OnPointerUp reached it.
    if (!Input::IsPointerHeld(pointerId)) {
        Release();
        return;
    }
    Follow(Input::PointerPosition(pointerId));
}

void VirtualJoystick::Follow(Vector2 screenPoint) {
    RectTransform* n = rectTransform();
    if (!n) return;
    Rect r = n->LocalRect();
    float reach = radius > 0.0f ? radius : std::min(r.width, r.height) * 0.5f;
    if (reach <= 0.0f) return;
    Vector2 offset = n->ScreenToLocalPoint(screenPoint) - r.Center();
    Vector2 v = offset / reach;
    float length = v.Magnitude();
    // Limits the offset to a circle and keeps its direction: with reach 50, an offset of (60, 80)
    // becomes (1.2, 1.6), then (0.6, 0.8).
    if (length > 1.0f) v = v / length;
    if (length < deadZone) v = {};
    axes = {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = axes * reach;
}

void VirtualJoystick::Release() {
    pointerId = kNoPointer;
    axes = {};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {};
}

}  // namespace engine
