// Rectangle maths of interface objects, walking the objects' Transform parents.
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Computes where interface rectangles lie by walking up their parents: sizes depend on the
// parent's size, local matrices are multiplied up to the root, and the canvas matrix turns the
// result into screen pixels. These results are not stored here, so a changed anchor, pivot or size
// shows in the next query; what is cached are component lookups. The setters work backwards, from
// a wanted size or screen position to sizeDelta and anchoredPosition.
RectTransform* UiBehaviour::rectTransform() const {
    const GameObject* o = gameObject();
    if (rectCache.Holds(o)) return rectCache.found;
    RectTransform* r = RectTransform::Of(o);
    rectCache.Remember(o, r);
    return r;
}

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

// Without a parent the object goes to the current scene; with no scene the result is null, so
// callers must check it.
RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : Scene::Current();
    if (!scene) return nullptr;
    GameObject* o = scene->CreateObject(std::move(name), parent ? parent->transform() : nullptr);
    return o->AddComponent<RectTransform>();
}

// A parent object without a RectTransform ends the chain: this rectangle then counts as a root,
// even if objects higher up have one.
RectTransform* RectTransform::parent() const {
    Transform* t = transform();
    Transform* p = t ? t->parent() : nullptr;
    if (!p) return nullptr;
    // Asked on every step up the tree; remembered while the parent stays the same.
    const GameObject* o = p->gameObject();
    if (parentCache.Holds(o)) return parentCache.found;
    RectTransform* r = Of(o);
    parentCache.Remember(o, r);
    return r;
}

int RectTransform::childCount() const {
    return transform() ? transform()->childCount() : 0;
}

// The index counts all Transform children, as childCount does, so a child without a RectTransform
// yields null instead of being skipped.
RectTransform* RectTransform::GetChild(int index) const {
    Transform* c = transform() ? transform()->GetChild(index) : nullptr;
    return c ? Of(c->gameObject()) : nullptr;
}

RectTransform* RectTransform::Find(std::string_view path) const {
    Transform* t = transform() ? transform()->Find(path) : nullptr;
    return t ? Of(t->gameObject()) : nullptr;
}

std::string RectTransform::Path() const {
    std::string path = gameObject() ? gameObject()->name : std::string();
    for (const RectTransform* p = parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
    return path;
}

const RectTransform* RectTransform::Root() const {
    const RectTransform* r = this;
    while (const RectTransform* p = r->parent()) r = p;
    return r;
}

// Only the root is asked, so a Canvas on an object below it is not found.
Canvas* RectTransform::GetCanvas() const {
    return Root()->GetComponent<Canvas>();
}

// Strict: a rectangle is not a child of itself.
bool RectTransform::IsChildOf(const RectTransform& ancestor) const {
    for (const RectTransform* p = parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

void RectTransform::SetParent(RectTransform* newParent, bool isKeepingScreenPosition) {
    if (!gameObject() || newParent == parent() || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot move '" + gameObject()->name + "' under its own descendant");
        return;
    }
    // These four must be read before the move, because each is computed through the old parents.
    Vector2 screen = Position();
    float worldRotation = WorldRotation();
    Vector2 lossy = LossyScale();
    Vector2 size = Size();
    transform()->SetParent(newParent ? newParent->transform() : nullptr, false);
    // Moving to no parent also stops here, with the local values left as they were.
    if (!isKeepingScreenPosition || !newParent || transform()->parent() != newParent->transform()) return;
    // Keep size, turn and scale as seen on screen: undo what the new parent adds.
    rotation = worldRotation - newParent->WorldRotation();
    Vector2 parentScale = newParent->LossyScale();
    // A wanted scale of 2 under a parent scaled by 4 needs a local 0.5. A parent scale near zero
    // cannot be divided by, so that axis keeps its local scale.
    if (std::fabs(parentScale.x) > 1e-6f) localScale.x = lossy.x / parentScale.x;
    if (std::fabs(parentScale.y) > 1e-6f) localScale.y = lossy.y / parentScale.y;
    // Stretched anchors now take their share of a different parent size, so sizeDelta has to be
    // worked out again.
    SetSize(size);
    SetPosition(screen);
}

// With equal anchors sizeDelta is the size itself; with anchors 0 and 1 it is added to the
// parent's: -20 in a parent of 300 gives 280.
Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

// Recurses to the root, whose size is its plain sizeDelta because its parent size counts as zero.
Vector2 RectTransform::Size() const {
    const RectTransform* p = parent();
    return SizeIn(p ? p->Size() : Vector2{});
}

// Inverse of SizeIn: 280 wanted in a fully stretched 300 stores -20. The anchors stay untouched.
void RectTransform::SetSize(Vector2 size) {
    const RectTransform* p = parent();
    Vector2 parentSize = p ? p->Size() : Vector2{};
    sizeDelta = {size.x - parentSize.x * (anchorMax.x - anchorMin.x),
                 size.y - parentSize.y * (anchorMax.y - anchorMin.y)};
}

void RectTransform::SetSizeWithCurrentAnchors(bool isHorizontal, float size) {
    Vector2 s = Size();
    if (isHorizontal)
        s.x = size;
    else
        s.y = size;
    SetSize(s);
}

// The local origin is the pivot, so a width of 100 with pivot 0.25 runs from -25 to 75.
Rect RectTransform::LocalRectIn(Vector2 parentSize) const {
    Vector2 s = SizeIn(parentSize);
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::LocalRect() const {
    const RectTransform* p = parent();
    return LocalRectIn(p ? p->Size() : Vector2{});
}

UiMatrix RectTransform::LocalMatrixIn(const Rect& pr) const {
    // The anchor reference point: between the anchors, weighted by the pivot.
    Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
              anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    // The parent's rectangle starts at an offset from its own pivot, hence pr.x. Anchors 0.2 and
    // 0.6 with pivot 0.5 give 0.4; in a parent from -100 to 100 that point is -20.
    Vector2 origin = anchoredPosition + Vector2{pr.x + pr.width * a.x, pr.y + pr.height * a.y};
    return UiMatrix::TRS(origin, rotation, localScale);
}

UiMatrix RectTransform::LocalMatrix() const {
    const RectTransform* p = parent();
    // A root has no parent rectangle to anchor to, so its anchors play no part in its position.
    if (!p) return UiMatrix::TRS(anchoredPosition, rotation, localScale);
    return LocalMatrixIn(p->LocalRect());
}

UiMatrix RectTransform::CanvasMatrix() const {
    UiMatrix m = LocalMatrix();
    // Parents multiply from the left, so a point passes through the rectangle's own matrix first
    // and the root's last.
    for (const RectTransform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

UiMatrix RectTransform::ScreenMatrix() const {
    const Canvas* canvas = GetCanvas();
    // Without a canvas the identity is used, and screen coordinates equal the root's parent space.
    UiMatrix toScreen = canvas ? canvas->CanvasToScreen() : UiMatrix{};
    return toScreen * CanvasMatrix();
}

Vector2 RectTransform::Position() const {
    return ScreenMatrix().Apply({0.0f, 0.0f});
}

void RectTransform::SetPosition(Vector2 screenPoint) {
    const RectTransform* p = parent();
    if (!p) {
        // A root follows its canvas; only a detached rectangle can be placed freely.
        anchoredPosition = screenPoint;
        return;
    }
    UiMatrix toParent = p->ScreenMatrix().Inverse();
    // Subtracting two mapped points cancels the parent's translation and leaves the move in its
    // units: 10 pixels under a scale of 2 add 5.
    anchoredPosition += toParent.Apply(screenPoint) - toParent.Apply(Position());
}

// The upright box around the rectangle, so a turned one gets a larger box; ContainsScreenPoint
// tests the turned shape itself.
Rect RectTransform::ScreenRect() const {
    return ScreenMatrix().ApplyBounds(LocalRect());
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPoint) const {
    return ScreenMatrix().Inverse().Apply(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // A rectangle scaled to nothing has no usable inverse, so it contains no point.
    if (std::fabs(ScreenMatrix().Determinant()) < 1e-12f) return false;
    Vector2 p = ScreenToLocalPoint(screenPoint);
    Rect r = LocalRect();
    return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

// Multiplies the scales per axis and ignores rotations on the way up; the canvas factor makes it
// relative to screen pixels.
Vector2 RectTransform::LossyScale() const {
    Vector2 s = localScale;
    for (const RectTransform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale.x, s.y * p->localScale.y};
    const Canvas* canvas = GetCanvas();
    return s * (canvas ? canvas->scaleFactor() : 1.0f);
}

float RectTransform::WorldRotation() const {
    float r = rotation;
    for (const RectTransform* p = parent(); p; p = p->parent()) r += p->rotation;
    return r;
}

// The returned reference is to the cache itself: a later call after a component change refills it,
// so do not hold on to it across such changes.
const std::vector<UiBehaviour*>& RectTransform::UiComponents() const {
    const GameObject* o = gameObject();
    // Rebuilt only after a component was added or removed.
    if (uiCache.componentsVersion != o->componentsVersion()) {
        const auto& all = o->Components();
        uiCache.components.clear();
        uiCache.components.reserve(all.size());
        for (auto& c : all)
            if (c->IsInFamily(kUiFamily)) uiCache.components.push_back(static_cast<UiBehaviour*>(c.get()));
        uiCache.componentsVersion = o->componentsVersion();
    }
    return uiCache.components;
}

void RectTransform::OnDisable() {
    // Ends drags and presses held on this object or its descendants at the moment of hiding. There
    // may be no current UiSystem, hence the check.
    if (UiSystem* ui = UiSystem::Current()) ui->Events().OnObjectGoing(*gameObject());
}

}  // namespace engine
