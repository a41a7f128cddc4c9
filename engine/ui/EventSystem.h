// Delivers pointer events to interface objects, per pointer id: down, up (to the object that took the
// down), click (down and up on the same handler with no drag begun), begin-drag after a movement
// threshold, drag, end-drag; and the mouse wheel's scroll, to the object under the mouse. Each event goes to
// the nearest object up the ancestors with an enabled handler of its kind. A drag always ends: a dragged
// object that is hidden or destroyed, or whose canvas closes, gets its end-drag at once, marked as canceled.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class EventSystem {
  public:
    using Raycaster = std::function<std::vector<GameObject*>(Vector2)>;

    explicit EventSystem(Raycaster raycaster);

    // Screen pixels a held pointer must move before a drag begins.
    float dragThreshold = 10.0f;

    // Reads this frame's pointer events from Input.
    void Process();
    // For tests and the platform: one event now.
    void HandlePointer(int pointerId, int kind, Vector2 position);
    void HandleScroll(Vector2 position, Vector2 notches);

    // Ends drags and presses held on this object or its descendants (hidden, destroyed, closed).
    void OnObjectGoing(GameObject& object);
    // Ends drags and presses whose objects are no longer active.
    void DropGone();
    bool IsPointerOverUi(int pointerId) const;
    bool IsDragging(int pointerId) const;
    size_t HeldPointerCount() const { return pointers.size(); }

    // Nearest active object from start up the ancestors with an enabled handler of one of the kinds.
    static GameObject* FindHandler(GameObject* start, int kinds);
    // Calls every enabled handler of the kind on that object itself; false when it has none.
    static bool Execute(GameObject& object, UiEventKind kind, PointerEventData& data);

  private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> clickTarget;
        bool isHeld = false;
    };

    void Down(PointerState& state, Vector2 position);
    void Move(PointerState& state, Vector2 position);
    void Up(PointerState& state, Vector2 position);
    void EndDrag(PointerState& state, bool isCanceled);

    Raycaster raycast;
    std::map<int, PointerState> pointers;
};

}  // namespace engine
