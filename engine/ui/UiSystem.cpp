// Walks the canvases for the frame's UI stages, raycasts and drawing.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriverCommands.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiNode.h"

namespace engine {

namespace {

struct Walker {
    Vector2 point;
    std::vector<UiNode*>* hits = nullptr;
    UiDrawList* list = nullptr;
};

bool HasMask(const UiNode& node) {
    for (auto& e : node.Elements())
        if (e->enabled() && e->IsMask()) return true;
    return false;
}

bool LocalContains(const UiNode& node, const UiMatrix& m, Vector2 screenPoint) {
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    Vector2 p = m.Inverse().Apply(screenPoint);
    Rect r = node.LocalRect();
    return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

void RaycastNode(UiNode& node, const UiMatrix& parent, const Walker& w) {
    if (!node.activeSelf()) return;
    UiMatrix m = parent * node.LocalMatrix();
    bool isMasked = HasMask(node);
    // Outside a mask nothing below can be hit.
    if (isMasked && !LocalContains(node, m, w.point)) return;
    bool isTarget = false;
    for (auto& e : node.Elements())
        if (e->enabled() && e->IsRaycastTarget()) isTarget = true;
    if (isTarget && LocalContains(node, m, w.point)) w.hits->push_back(&node);
    for (auto& c : node.children()) RaycastNode(*c, m, w);
}

void PopulateNode(UiNode& node, const UiMatrix& parent, UiDrawList& list) {
    if (!node.activeSelf()) return;
    UiMatrix m = parent * node.LocalMatrix();
    for (auto& e : node.Elements())
        if (e->enabled()) e->Populate(list, m);
    bool isMasked = HasMask(node);
    if (isMasked) list.PushClip(m.ApplyBounds(node.LocalRect()));
    for (auto& c : node.children()) PopulateNode(*c, m, list);
    if (isMasked) list.PopClip();
}

void CollectElements(UiNode& node, std::vector<Ref<UiElement>>& out) {
    if (!node.activeSelf()) return;
    for (auto& e : node.Elements())
        if (e->enabled()) out.emplace_back(e.get());
    for (auto& c : node.children()) CollectElements(*c, out);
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

UiNode* UiSystem::FindNode(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Canvas* c : Canvases()) {
        if (c->Root().name != rootName) continue;
        if (slash == std::string_view::npos) return &c->Root();
        if (UiNode* n = c->Root().Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

std::vector<UiNode*> UiSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<UiNode*> all;
    std::vector<Canvas*> sorted = Canvases();
    // Front canvas first; within a canvas the node drawn last is in front.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        std::vector<UiNode*> hits;
        Walker w;
        w.point = screenPoint;
        w.hits = &hits;
        RaycastNode((*it)->Root(), (*it)->CanvasToScreen(), w);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

void UiSystem::ProcessInput() {
    if (Application* app = Application::Current())
        for (Canvas* c : canvases) c->Refresh(app->ScreenWidth(), app->ScreenHeight());
    events.Process();
}

void UiSystem::UpdateElements() {
    std::vector<Ref<UiElement>> all;
    for (Canvas* c : Canvases()) CollectElements(c->Root(), all);
    for (auto& ref : all)
        if (UiElement* e = ref.Get(); e && e->isActiveAndEnabled())
            Guarded("Update", e->node()->name, [&] { e->Update(); });
}

void UiSystem::Layout() {
    if (Application* app = Application::Current())
        for (Canvas* c : canvases) c->Refresh(app->ScreenWidth(), app->ScreenHeight());
    for (Canvas* c : Canvases()) UiLayout::ForceRebuildLayoutImmediate(c->Root());
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    list.Clear();
    for (Canvas* c : Canvases()) PopulateNode(c->Root(), c->CanvasToScreen(), list);
}

void UiSystem::Draw(Graphics& graphics) {
    BuildDrawList(drawList);
    drawList.Play(graphics);
}

}  // namespace engine
