// Delivers pointer events to UI nodes, per pointer id: down, up (to the node that took the down),
// click (down and up on the same handler with no drag begun), begin-drag after a movement threshold,
// drag, end-drag. Each event goes to the nearest node up the ancestors with a handler of its kind.
// A drag always ends: a dragged node that is hidden or destroyed, or whose canvas closes, gets its
// end-drag at once, marked as canceled.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiElement.h"

namespace engine {

class UiNode;

class EventSystem {
  public:
    using Raycaster = std::function<std::vector<UiNode*>(Vector2)>;

    explicit EventSystem(Raycaster raycaster);

    // Screen pixels a held pointer must move before a drag begins.
    float dragThreshold = 10.0f;

    // Reads this frame's pointer events from Input.
    void Process();
    // For tests and the platform: one event now.
    void HandlePointer(int pointerId, int kind, Vector2 position);

    // Ends drags and presses held on this node or its descendants (hidden, destroyed, closed).
    void OnNodeGoing(UiNode& node);
    bool IsPointerOverUi(int pointerId) const;
    bool IsDragging(int pointerId) const;
    size_t HeldPointerCount() const { return pointers.size(); }

    // Nearest node from start up the ancestors with an active handler of one of the kinds.
    static UiNode* FindHandler(UiNode* start, int kinds);
    // Calls every active handler of the kind on that node itself; false when it has none.
    static bool Execute(UiNode& node, UiEventKind kind, PointerEventData& data);

  private:
    struct PointerState {
        PointerEventData data;
        Ref<UiNode> clickTarget;
        bool isHeld = false;
    };

    void Down(PointerState& state, Vector2 position);
    void Move(PointerState& state, Vector2 position);
    void Up(PointerState& state, Vector2 position);
    void EndDrag(PointerState& state, bool isCanceled);
    void DropGone();

    Raycaster raycast;
    std::map<int, PointerState> pointers;
};

}  // namespace engine
