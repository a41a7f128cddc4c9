// Walks the canvases' object trees for the frame's UI stages, raycasts and drawing.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiDriverCommands.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

bool LocalContains(const Rect& r, const UiMatrix& m, Vector2 screenPoint) {
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    Vector2 p = m.Inverse().Apply(screenPoint);
    return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

// One object of a canvas tree as the walks see it: its rectangle in its own units and its matrix
// to the screen. Objects without a rectangle, and what is below them, are not part of the interface.
struct Placed {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Rect local;
    UiMatrix toScreen;
};

template <class Visit>
void WalkChildren(const Placed& at, Visit&& visit) {
    for (Transform* child : at.object->transform()->Children()) {
        GameObject* o = child->gameObject();
        if (!o->activeSelf()) continue;
        RectTransform* r = RectTransform::Of(o);
        if (!r) continue;
        Vector2 parentSize{at.local.width, at.local.height};
        Placed p{o, r, r->LocalRectIn(parentSize), at.toScreen * r->LocalMatrixIn(at.local)};
        visit(p);
    }
}

Placed PlaceRoot(Canvas& canvas) {
    RectTransform& r = canvas.Root();
    return {canvas.gameObject(), &r, r.LocalRectIn({}), canvas.CanvasToScreen() * r.LocalMatrix()};
}

void Raycast(const Placed& at, Vector2 point, std::vector<GameObject*>& hits) {
    bool isTarget = false;
    bool isMasked = false;
    UiBehaviour::ForEach(*at.rect, [&](UiBehaviour& u) {
        isTarget = isTarget || u.IsRaycastTarget();
        isMasked = isMasked || u.IsMask();
    });
    bool isInside = (isTarget || isMasked) && LocalContains(at.local, at.toScreen, point);
    // Outside a mask nothing below can be hit.
    if (isMasked && !isInside) return;
    if (isTarget && isInside) hits.push_back(at.object);
    WalkChildren(at, [&](const Placed& child) { Raycast(child, point, hits); });
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

void Populate(const Placed& at, UiDrawList& list) {
    bool isMasked = false;
    // What lies wholly outside the clip around it would be cut away, so it is not built at all: a
    // long scroll list lays out the texts of the rows in sight only. Children are judged each alone.
    const Rect* clip = list.CurrentClip();
    bool isClippedAway = clip && !Overlaps(*clip, at.toScreen.ApplyBounds(at.local));
    UiBehaviour::ForEach(*at.rect, [&](UiBehaviour& u) {
        if (!isClippedAway) u.Populate(list, at.toScreen);
        isMasked = isMasked || u.IsMask();
    });
    if (isMasked) list.PushClip(at.toScreen.ApplyBounds(at.local));
    WalkChildren(at, [&](const Placed& child) { Populate(child, list); });
    if (isMasked) list.PopClip();
}

// Depth first in drawing order, so the last target seen is the one in front.
void FindBackKeyTargets(const Placed& at, BackKeyTarget*& front) {
    if (auto* target = at.object->GetComponent<BackKeyTarget>(); target && target->enabled()) front = target;
    WalkChildren(at, [&](const Placed& child) { FindBackKeyTargets(child, front); });
}

bool IsBackKeyDown() {
    // A text being typed takes Escape for itself (it ends the edit).
    if (TextInput::IsActive()) return false;
    return Input::GetKeyDown("Escape") || Input::GetKeyDown("AC Back");
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : SceneService(scene), events([this](Vector2 p) { return RaycastAll(p); }) {
    RegisterUiDriverCommands();
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Get(Scene* scene) {
    return scene ? &scene->Service<UiSystem>() : nullptr;
}

UiSystem* UiSystem::Current() {
    return Get(Scene::Current());
}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> sorted = canvases;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}

RectTransform* UiSystem::FindRect(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Canvas* c : Canvases()) {
        if (c->gameObject()->name != rootName) continue;
        if (slash == std::string_view::npos) return &c->Root();
        if (RectTransform* r = c->Root().Find(path.substr(slash + 1))) return r;
    }
    return nullptr;
}

std::vector<GameObject*> UiSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<GameObject*> all;
    std::vector<Canvas*> sorted = Canvases();
    // Front canvas first; within a canvas the object drawn last is in front.
    std::vector<GameObject*> hits;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        hits.clear();
        Raycast(PlaceRoot(**it), screenPoint, hits);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

void UiSystem::RefreshCanvases() {
    Application* app = Application::Current();
    if (!app) return;
    const Camera* camera = nullptr;
    bool isCameraFound = false;
    for (Canvas* c : canvases) {
        if (c->renderMode == Canvas::RenderMode::WorldSpace && !isCameraFound) {
            camera = Camera::Main(&scene());
            isCameraFound = true;
        }
        c->Refresh(app->ScreenWidth(), app->ScreenHeight(), camera);
    }
}

BackKeyTarget* UiSystem::TopmostBackKeyTarget() const {
    BackKeyTarget* front = nullptr;
    for (Canvas* c : Canvases()) FindBackKeyTargets(PlaceRoot(*c), front);
    return front;
}

bool UiSystem::Back() {
    BackKeyTarget* target = TopmostBackKeyTarget();
    bool isDone = false;
    if (target) Guarded("back key", target->DebugName(), [&] { isDone = target->Back(); });
    return isDone;
}

void UiSystem::ProcessInput() {
    RefreshCanvases();
    events.Process();
    if (IsBackKeyDown()) Back();
}

void UiSystem::UpdateElements() {
    // Objects hidden by this frame's updates let go of the presses and drags held on them.
    events.DropGone();
}

void UiSystem::Layout() {
    // After LateUpdate: world canvases follow where their objects ended the frame.
    RefreshCanvases();
    for (Canvas* c : Canvases()) UiLayout::ForceRebuildLayoutImmediate(c->Root());
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    list.Clear();
    for (Canvas* c : Canvases()) Populate(PlaceRoot(*c), list);
}

void UiSystem::Draw(Graphics& graphics) {
    BuildDrawList(drawList);
    drawList.Play(graphics);
}

}  // namespace engine
