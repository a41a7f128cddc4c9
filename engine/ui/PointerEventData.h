// What a pointer handler is told: which pointer, where, which button, and the object under it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEventData {
    // -1 left mouse button, -2 right, -3 middle, 0 and up fingers.
    int pointerId = -1;
    // Screen pixels, origin top left.
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    // Wheel notches of a scroll event: y up positive, x right positive.
    Vector2 scrollDelta;
    // 0 left, 1 right, 2 middle; fingers count as left.
    int button = 0;
    // The front object under the pointer; handlers may replace it (a drag can point it at a drop target).
    Ref<GameObject> currentHit;
    // The object that took the down, and the one that takes the drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool isDragging = false;
    // Set on an end-drag delivered because the dragged object went away (hidden, closed, pointer lost).
    bool isCanceled = false;

    GameObject* CurrentHit() const { return currentHit.Get(); }
};

}  // namespace engine
