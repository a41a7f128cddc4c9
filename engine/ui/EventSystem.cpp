// Pointer routing. Handlers are game code: each call is guarded so a throwing handler ends only
// its own event.
#include "engine/ui/EventSystem.h"

#include "engine/core/ExceptionBoundary.h"
#include "engine/input/Input.h"
#include "engine/ui/UiNode.h"

namespace engine {

EventSystem::EventSystem(Raycaster raycaster) : raycast(std::move(raycaster)) {}

UiNode* EventSystem::FindHandler(UiNode* start, int kinds) {
    for (UiNode* n = start; n; n = n->parent()) {
        if (!n->activeInHierarchy()) continue;
        for (auto& e : n->Elements())
            if (e->enabled() && (e->HandledEvents() & kinds)) return n;
    }
    return nullptr;
}

bool EventSystem::Execute(UiNode& node, UiEventKind kind, PointerEventData& data) {
    bool isHandled = false;
    Ref<UiNode> alive(&node);
    // Copy the list: a handler may add elements to its own node.
    std::vector<UiElement*> handlers;
    for (auto& e : node.Elements())
        if (e->enabled() && (e->HandledEvents() & kind)) handlers.push_back(e.get());
    std::vector<Ref<UiElement>> refs(handlers.begin(), handlers.end());
    for (auto& ref : refs) {
        UiElement* e = ref.Get();
        if (!e || !alive) continue;
        isHandled = true;
        Guarded("pointer event", node.name, [&] {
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
            }
        });
    }
    return isHandled;
}

void EventSystem::Process() {
    DropGone();
    for (const PointerEvent& ev : Input::PointerEvents())
        HandlePointer(ev.id, static_cast<int>(ev.kind), ev.position);
}

void EventSystem::HandlePointer(int pointerId, int kind, Vector2 position) {
    auto it = pointers.find(pointerId);
    if (static_cast<PointerKind>(kind) == PointerKind::Down) {
        PointerState& state = pointers[pointerId];
        if (state.isHeld) Up(state, state.data.position);  // a lost up: finish the old press first
        state = PointerState{};
        state.data.pointerId = pointerId;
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
        pointers.erase(pointerId);
    }
}

void EventSystem::Down(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    d.position = d.pressPosition = position;
    d.delta = {};
    state.isHeld = true;
    std::vector<UiNode*> hits = raycast(position);
    UiNode* hit = hits.empty() ? nullptr : hits.front();
    d.currentHit = hit;
    UiNode* downTarget = FindHandler(hit, kPointerDown);
    UiNode* clickTarget = FindHandler(hit, kPointerClick);
    UiNode* dragTarget = FindHandler(hit, kBeginDrag | kDrag | kEndDrag);
    state.clickTarget = clickTarget;
    d.pointerPress = downTarget ? downTarget : clickTarget;
    d.pointerDrag = dragTarget;
    if (downTarget) Execute(*downTarget, kPointerDown, d);
}

void EventSystem::Move(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    d.delta = position - d.position;
    d.position = position;
    std::vector<UiNode*> hits = raycast(position);
    d.currentHit = hits.empty() ? nullptr : hits.front();
    UiNode* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.isDragging && Vector2::Distance(position, d.pressPosition) >= dragThreshold) {
        d.isDragging = true;
        Execute(*drag, kBeginDrag, d);
    }
    if (d.isDragging && (drag = d.pointerDrag.Get())) Execute(*drag, kDrag, d);
}

void EventSystem::Up(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    d.delta = position - d.position;
    d.position = position;
    std::vector<UiNode*> hits = raycast(position);
    d.currentHit = hits.empty() ? nullptr : hits.front();
    state.isHeld = false;
    if (UiNode* press = d.pointerPress.Get()) Execute(*press, kPointerUp, d);
    UiNode* click = state.clickTarget.Get();
    if (click && !d.isDragging && FindHandler(d.currentHit.Get(), kPointerClick) == click)
        Execute(*click, kPointerClick, d);
    if (d.isDragging) EndDrag(state, false);
    d.pointerPress.Reset();
    state.clickTarget.Reset();
}

void EventSystem::EndDrag(PointerState& state, bool isCanceled) {
    PointerEventData& d = state.data;
    UiNode* drag = d.pointerDrag.Get();
    d.isCanceled = isCanceled;
    d.isDragging = false;
    d.pointerDrag.Reset();
    if (drag) Execute(*drag, kEndDrag, d);
    d.isCanceled = false;
}

void EventSystem::OnNodeGoing(UiNode& node) {
    for (auto& [id, state] : pointers) {
        PointerEventData& d = state.data;
        auto isInside = [&](const Ref<UiNode>& r) {
            UiNode* n = r.Get();
            return n && (n == &node || n->IsChildOf(node));
        };
        // The same order as a release: up first (held buttons let go, no click follows), then the
        // end of the drag.
        if (isInside(state.clickTarget)) state.clickTarget.Reset();
        if (isInside(d.pointerPress)) {
            UiNode* press = d.pointerPress.Get();
            d.pointerPress.Reset();
            Execute(*press, kPointerUp, d);
        }
        if (d.isDragging && isInside(d.pointerDrag)) EndDrag(state, true);
        if (isInside(d.pointerDrag)) d.pointerDrag.Reset();
    }
}

void EventSystem::DropGone() {
    // Targets switched off by a parent that was not watched (a canvas object hidden).
    for (auto& [id, state] : pointers) {
        PointerEventData& d = state.data;
        UiNode* drag = d.pointerDrag.Get();
        if (d.isDragging && (!drag || !drag->activeInHierarchy())) EndDrag(state, true);
        UiNode* press = d.pointerPress.Get();
        if (press && !press->activeInHierarchy()) {
            d.pointerPress.Reset();
            Execute(*press, kPointerUp, d);
        }
    }
}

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
