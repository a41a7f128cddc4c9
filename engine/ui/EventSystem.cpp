// Pointer routing. Handlers are game code: each call is guarded so a throwing handler ends only
// its own event.
#include "engine/ui/EventSystem.h"

#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine {

EventSystem::EventSystem(Raycaster raycaster) : raycast(std::move(raycaster)) {}

// Climbs from the hit object to the nearest active one with a component that handles at least one
// of the kinds, a bit mask. Inactive objects are passed over without stopping the climb, and a
// null start gives null.
GameObject* EventSystem::FindHandler(GameObject* start, int kinds) {
    for (GameObject* o = start; o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        if (!o->activeInHierarchy()) continue;
        bool isHandler = false;
        UiBehaviour::ForEach(*o,
                             [&](UiBehaviour& u) { isHandler = isHandler || (u.HandledEvents() & kinds); });
        if (isHandler) return o;
    }
    return nullptr;
}

bool EventSystem::Execute(GameObject& object, UiEventKind kind, PointerEventData& data) {
    bool isHandled = false;
    Ref<GameObject> alive(&object);
    // Copy the list: a handler may add components to its own object.
    std::vector<Ref<UiBehaviour>> refs;
    UiBehaviour::ForEach(object, [&](UiBehaviour& u) {
        if (u.HandledEvents() & kind) refs.emplace_back(&u);
    });
    for (auto& ref : refs) {
        UiBehaviour* e = ref.Get();
        // Checked again before each call, since an earlier handler may have destroyed the object
        // or destroyed or disabled this component.
        if (!e || !alive || !e->enabled()) continue;
        // Set before the call, so a handler that throws still counts as having handled the event.
        isHandled = true;
        Guarded("pointer event", object.name, [&] {
            switch (kind) {
                case kPointerDown:
                    e->OnPointerDown(data);
                    break;
                case kPointerUp:
                    e->OnPointerUp(data);
                    break;
                case kPointerClick:
                    e->OnPointerClick(data);
                    break;
                case kBeginDrag:
                    e->OnBeginDrag(data);
                    break;
                case kDrag:
                    e->OnDrag(data);
                    break;
                case kEndDrag:
                    e->OnEndDrag(data);
                    break;
                case kScroll:
                    e->OnScroll(data);
                    break;
            }
        });
    }
    return isHandled;
}

// Targets that have gone are let go first, so this frame's events meet up-to-date presses and
// drags.
void EventSystem::Process() {
    DropGone();
    for (const PointerEvent& ev : Input::PointerEvents())
        HandlePointer(ev.id, static_cast<int>(ev.kind), ev.position);
    for (const ScrollEvent& ev : Input::ScrollEvents()) HandleScroll(ev.position, ev.notches);
}

// Uses event data of its own, so scrolling during a press leaves the held pointer's state alone.
void EventSystem::HandleScroll(Vector2 position, Vector2 notches) {
    std::vector<GameObject*> hits = raycast(position);
    GameObject* hit = hits.empty() ? nullptr : hits.front();
    GameObject* target = FindHandler(hit, kScroll);
    if (!target) return;
    PointerEventData d;
    d.position = d.pressPosition = position;
    d.scrollDelta = notches;
    d.currentHit = hit;
    Execute(*target, kScroll, d);
}

void EventSystem::HandlePointer(int pointerId, int kind, Vector2 position) {
    auto it = pointers.find(pointerId);
    if (static_cast<PointerKind>(kind) == PointerKind::Down) {
        PointerState& state = pointers[pointerId];
        if (state.isHeld) Up(state, state.data.position);  // a lost up: finish the old press first
        // Starts from a blank state, so no target or drag flag of an earlier press reaches this
        // one.
        state = PointerState{};
        state.data.pointerId = pointerId;
        // Ids other than -2 and -3 give button 0, the one Button accepts as a click.
        state.data.button = pointerId == -2 ? 1 : (pointerId == -3 ? 2 : 0);
        Down(state, position);
        return;
    }
    // Moves of a mouse with no button held (hover) carry nothing here.
    if (it == pointers.end() || !it->second.isHeld) return;
    if (static_cast<PointerKind>(kind) == PointerKind::Move) {
        Move(it->second, position);
    } else {
        Up(it->second, position);
        // Erased only after the release handlers have run, so they can still query this pointer;
        // later queries cast a fresh ray.
        pointers.erase(pointerId);
    }
}

// Fixes the targets for the whole press. Each kind climbs on its own, so a press on a button
// inside a scrolling list can click the button and drag the list. The down event goes out last,
// when the targets are already stored and can be cleared if its handler switches objects off.
void EventSystem::Down(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    d.position = d.pressPosition = position;
    d.delta = {};
    state.isHeld = true;
    std::vector<GameObject*> hits = raycast(position);
    GameObject* hit = hits.empty() ? nullptr : hits.front();
    d.currentHit = hit;
    GameObject* downTarget = FindHandler(hit, kPointerDown);
    GameObject* clickTarget = FindHandler(hit, kPointerClick);
    GameObject* dragTarget = FindHandler(hit, kBeginDrag | kDrag | kEndDrag);
    state.clickTarget = clickTarget;
    // Without a down handler the click target stands in, so it still gets the up event.
    d.pointerPress = downTarget ? downTarget : clickTarget;
    d.pointerDrag = dragTarget;
    if (downTarget) Execute(*downTarget, kPointerDown, d);
}

void EventSystem::Move(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    d.delta = position - d.position;
    d.position = position;
    std::vector<GameObject*> hits = raycast(position);
    d.currentHit = hits.empty() ? nullptr : hits.front();
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point, not the last position, so slow movement adds up: with a
    // threshold of 10, a press at x = 100 is no drag at 106 but becomes one at 111. That same move
    // then sends the first drag event too.
    if (!d.isDragging && Vector2::Distance(position, d.pressPosition) >= dragThreshold) {
        d.isDragging = true;
        Execute(*drag, kBeginDrag, d);
    }
    // The target is read again because the begin handler may have destroyed it or ended the drag.
    if (d.isDragging && (drag = d.pointerDrag.Get())) Execute(*drag, kDrag, d);
}

// Sends up, then click, then end of drag. The drag flag has to stay set until the click is
// decided, or a finished drag would also click.
void EventSystem::Up(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    d.delta = position - d.position;
    d.position = position;
    std::vector<GameObject*> hits = raycast(position);
    d.currentHit = hits.empty() ? nullptr : hits.front();
    state.isHeld = false;
    if (GameObject* press = d.pointerPress.Get()) Execute(*press, kPointerUp, d);
    GameObject* click = state.clickTarget.Get();
    // Compares handlers, not hit objects: pressing a button's label and releasing on its icon
    // still clicks, as both climb to the same button.
    if (click && !d.isDragging && FindHandler(d.currentHit.Get(), kPointerClick) == click)
        Execute(*click, kPointerClick, d);
    if (d.isDragging) EndDrag(state, false);
    d.pointerPress.Reset();
    state.clickTarget.Reset();
}

// The drag is cleared before the handler runs, so a handler that switches the object off cannot
// cause a second end. The cancel flag holds only for this one event.
void EventSystem::EndDrag(PointerState& state, bool isCanceled) {
    PointerEventData& d = state.data;
    GameObject* drag = d.pointerDrag.Get();
    d.isCanceled = isCanceled;
    d.isDragging = false;
    d.pointerDrag.Reset();
    if (drag) Execute(*drag, kEndDrag, d);
    d.isCanceled = false;
}

// Ends what the pointers hold inside the subtree of the object going away. Targets outside it
// stay, and the pointer itself remains held.
void EventSystem::OnObjectGoing(GameObject& node) {
    for (auto& [id, state] : pointers) {
        PointerEventData& d = state.data;
        auto isInside = [&](const Ref<GameObject>& r) {
            GameObject* n = r.Get();
            return n && (n == &node || n->transform()->IsChildOf(node.transform()));
        };
        // The same order as a release: up first (held buttons let go, no click follows), then the
        // end of the drag.
        if (isInside(state.clickTarget)) state.clickTarget.Reset();
        if (isInside(d.pointerPress)) {
            GameObject* press = d.pointerPress.Get();
            // Cleared before the call, so a nested call from the up handler finds no press to
            // release again.
            d.pointerPress.Reset();
            Execute(*press, kPointerUp, d);
        }
        if (d.isDragging && isInside(d.pointerDrag)) EndDrag(state, true);
        // Covers a press that never became a drag: its target is forgotten without an event.
        if (isInside(d.pointerDrag)) d.pointerDrag.Reset();
    }
}

void EventSystem::DropGone() {
    // Targets switched off without their rectangle's OnDisable (a handler on an object without one).
    for (auto& [id, state] : pointers) {
        PointerEventData& d = state.data;
        GameObject* drag = d.pointerDrag.Get();
        // A destroyed target gets no event, but the drag flag is still cleared.
        if (d.isDragging && (!drag || !drag->activeInHierarchy())) EndDrag(state, true);
        GameObject* press = d.pointerPress.Get();
        if (press && !press->activeInHierarchy()) {
            d.pointerPress.Reset();
            Execute(*press, kPointerUp, d);
        }
    }
}

// A tracked pointer answers from its latest raycast, and an object destroyed since then counts as
// no interface; other pointers are cast afresh at their current position.
bool EventSystem::IsPointerOverUi(int pointerId) const {
    auto it = pointers.find(pointerId);
    if (it != pointers.end()) return it->second.data.currentHit.IsAlive();
    return !raycast(Input::PointerPosition(pointerId)).empty();
}

bool EventSystem::IsDragging(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.data.isDragging;
}

}  // namespace engine
