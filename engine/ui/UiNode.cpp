// Tree edits, activation and the rectangle maths of UI nodes.
#include "engine/ui/UiNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExceptionBoundary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The flag changes before the handler runs, so the handler already sees the new state. On an
// inactive or unattached element only the flag is stored; NotifyActiveChanged reads it when the
// node becomes active and calls OnEnable then.
void UiElement::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    if (owner && owner->activeInHierarchy()) {
        if (value)
            Guarded("OnEnable", "ui element", [&] { OnEnable(); });
        else
            Guarded("OnDisable", "ui element", [&] { OnDisable(); });
    }
}

bool UiElement::isActiveAndEnabled() const {
    return isEnabled && owner && owner->activeInHierarchy();
}

UiNode::UiNode(std::string nodeName) : name(std::move(nodeName)) {}

UiNode::~UiNode() = default;

UiNode* UiNode::CreateChild(std::string childName) {
    auto child = std::make_unique<UiNode>(std::move(childName));
    UiNode* raw = child.get();
    AttachChild(std::move(child));
    return raw;
}

// A negative index, the default, or one past the end appends. It sends no activation calls;
// SetParent and CloneUnder do that once the node is in place.
void UiNode::AttachChild(std::unique_ptr<UiNode> child, int index) {
    child->parentNode = this;
    if (index < 0 || index > static_cast<int>(childNodes.size())) index = static_cast<int>(childNodes.size());
    childNodes.insert(childNodes.begin() + index, std::move(child));
}

// Hands ownership of this node to the caller, or returns nullptr for a node without a parent. The
// pointer is moved out before the erase, since erasing a slot that still owned the node would
// destroy it in the middle of this call.
std::unique_ptr<UiNode> UiNode::DetachFromParent() {
    if (!parentNode) return nullptr;
    auto& siblings = parentNode->childNodes;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    std::unique_ptr<UiNode> self = std::move(*it);
    siblings.erase(it);
    parentNode = nullptr;
    return self;
}

std::unique_ptr<UiNode> UiNode::SetParent(UiNode* newParent, bool isKeepingScreenPosition) {
    // Moving a node under its own descendant would cut the branch off into a cycle. The nullptr
    // returned here is also what a successful move returns, so it does not tell the two apart.
    if (newParent == parentNode || newParent == this || (newParent && newParent->IsChildOf(*this)))
        return nullptr;
    // These values depend on the chain of parents, so they are read before the node is detached.
    bool wasActive = activeInHierarchy();
    Vector2 screen = Position();
    float worldRotation = WorldRotation();
    Vector2 lossy = LossyScale();
    Vector2 size = Size();
    std::unique_ptr<UiNode> self = DetachFromParent();
    if (!self) return nullptr;  // a root cannot be moved
    if (!newParent) {
        if (wasActive) NotifyActiveChanged(false);
        return self;
    }
    newParent->AttachChild(std::move(self));
    if (isKeepingScreenPosition) {
        // Keep size, turn and scale as seen on screen: undo what the new parent adds.
        rotation = worldRotation - newParent->WorldRotation();
        // For example, a node seen at scale 2 under a parent seen at 4 gets a localScale of 0.5.
        // An axis the parent squeezes to almost zero keeps its old localScale, which avoids
        // dividing by zero.
        Vector2 parentScale = newParent->LossyScale();
        if (std::fabs(parentScale.x) > 1e-6f) localScale.x = lossy.x / parentScale.x;
        if (std::fabs(parentScale.y) > 1e-6f) localScale.y = lossy.y / parentScale.y;
        SetSize(size);
        SetPosition(screen);
    }
    bool isActive = activeInHierarchy();
    // Elements hear of the move only if it changed their state, such as going from an inactive
    // parent to an active one.
    if (isActive != wasActive) NotifyActiveChanged(isActive);
    return nullptr;
}

int UiNode::GetSiblingIndex() const {
    if (!parentNode) return 0;
    auto& s = parentNode->childNodes;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void UiNode::SetSiblingIndex(int index) {
    if (!parentNode) return;
    UiNode* p = parentNode;
    auto self = DetachFromParent();
    // Clamped after detaching, so the index counts the siblings without this node and is its final
    // place. With three siblings SetAsLastSibling passes 3, two remain after the detach, and 2
    // puts the node at the end.
    index = std::clamp(index, 0, static_cast<int>(p->childNodes.size()));
    p->AttachChild(std::move(self), index);
}

void UiNode::SetAsLastSibling() {
    SetSiblingIndex(parentNode ? static_cast<int>(parentNode->childNodes.size()) : 0);
}
void UiNode::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

UiNode* UiNode::FindChild(std::string_view childName) const {
    for (auto& c : childNodes)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this node. Each step
// takes the first child of that name and does not go back to try a later namesake.
UiNode* UiNode::Find(std::string_view path) const {
    const UiNode* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = part.empty() ? at : at->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<UiNode*>(at);
}

std::string UiNode::Path() const {
    std::string path = name;
    for (const UiNode* p = parentNode; p; p = p->parentNode) path = p->name + "/" + path;
    return path;
}

UiNode* UiNode::Root() {
    UiNode* n = this;
    while (n->parentNode) n = n->parentNode;
    return n;
}

Canvas* UiNode::GetCanvas() {
    return Root()->ownerCanvas;
}

bool UiNode::IsChildOf(const UiNode& ancestor) const {
    for (const UiNode* p = parentNode; p; p = p->parentNode)
        if (p == &ancestor) return true;
    return false;
}

// Copies parents before children and records each pair in map. No OnEnable runs here, because
// references still point into the original until CloneUnder remaps them.
UiNode* UiNode::CloneTree(UiNode* newParent, std::unordered_map<const UiNode*, UiNode*>& map) const {
    auto copy = std::make_unique<UiNode>(name);
    // newParent is never null here: CloneUnder refuses a parentless copy.
    copy->tag = tag;
    copy->anchorMin = anchorMin;
    copy->anchorMax = anchorMax;
    copy->pivot = pivot;
    copy->anchoredPosition = anchoredPosition;
    copy->sizeDelta = sizeDelta;
    copy->localScale = localScale;
    copy->rotation = rotation;
    copy->isActiveSelf = isActiveSelf;
    for (auto& e : elements) {
        auto element = e->Clone();
        // Set directly instead of through AttachElement, which would call OnEnable on a half-built
        // copy.
        element->owner = copy.get();
        copy->elements.push_back(std::move(element));
    }
    UiNode* raw = copy.get();
    map[this] = raw;
    if (newParent) newParent->AttachChild(std::move(copy));
    for (auto& c : childNodes) c->CloneTree(raw, map);
    return raw;
}

UiNode* UiNode::CloneUnder(UiNode* newParent) const {
    if (!newParent) return nullptr;
    std::unordered_map<const UiNode*, UiNode*> map;
    UiNode* copy = CloneTree(newParent, map);
    // Remapping waits for the complete map, since an element may refer to a node that was cloned
    // after its own.
    for (auto& [original, clone] : map)
        for (auto& e : clone->elements) e->RemapReferences(map);
    if (copy->activeInHierarchy()) copy->NotifyActiveChanged(true);
    return copy;
}

// The order matters: the event system lets go of the subtree and OnDisable runs while the node is
// still in the tree, and only then is it detached and freed. Pointers to a node that had a parent
// are dead after this call.
void UiNode::Destroy() {
    if (UiSystem* ui = UiSystem::Current()) ui->Events().OnNodeGoing(*this);
    if (activeInHierarchy()) NotifyActiveChanged(false);
    std::unique_ptr<UiNode> self = DetachFromParent();
    // self frees the node here; a root is owned by its canvas and is not freed.
    if (!self) return;
}

bool UiNode::activeInHierarchy() const {
    for (const UiNode* n = this; n; n = n->parentNode) {
        if (!n->isActiveSelf) return false;
        if (!n->parentNode) return true;
    }
    return true;
}

// Under an inactive ancestor only the flag changes and no handler runs, because the state in the
// hierarchy stays the same.
void UiNode::SetActive(bool value) {
    if (isActiveSelf == value) return;
    bool wasActive = activeInHierarchy();
    if (!value && wasActive) {
        // A drag or press held on this subtree ends before anything in it is switched off.
        if (UiSystem* ui = UiSystem::Current()) ui->Events().OnNodeGoing(*this);
    }
    isActiveSelf = value;
    bool isActive = activeInHierarchy();
    if (isActive != wasActive) NotifyActiveChanged(isActive);
}

void UiNode::NotifyActiveChanged(bool isNowActive) {
    for (auto& e : elements) {
        if (!e->isEnabled) continue;
        if (isNowActive)
            Guarded("OnEnable", name, [&] { e->OnEnable(); });
        else
            Guarded("OnDisable", name, [&] { e->OnDisable(); });
    }
    // A child that is switched off itself was inactive before and stays so, hence its whole branch
    // gets no call.
    for (size_t i = 0; i < childNodes.size(); ++i)
        if (childNodes[i]->isActiveSelf) childNodes[i]->NotifyActiveChanged(isNowActive);
}

// The owner is set before OnEnable so the handler can use node(). On an inactive node OnEnable
// waits for NotifyActiveChanged.
UiElement* UiNode::AttachElement(std::unique_ptr<UiElement> element) {
    element->owner = this;
    UiElement* raw = element.get();
    elements.push_back(std::move(element));
    if (activeInHierarchy() && raw->isEnabled) Guarded("OnEnable", name, [&] { raw->OnEnable(); });
    return raw;
}

// Recurses up to the root, whose size is its sizeDelta alone. With a parent 800 wide, anchors at
// 0.25 and 0.75 and a sizeDelta of 20, the width is 800 * 0.5 + 20 = 420.
Vector2 UiNode::Size() const {
    Vector2 parentSize = parentNode ? parentNode->Size() : Vector2{};
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

// The inverse of Size(). In a parent 800 wide with anchors at 0.25 and 0.75, a width of 300 needs
// a sizeDelta of 300 - 400 = -100, so negative values are normal.
void UiNode::SetSize(Vector2 size) {
    Vector2 parentSize = parentNode ? parentNode->Size() : Vector2{};
    sizeDelta = {size.x - parentSize.x * (anchorMax.x - anchorMin.x),
                 size.y - parentSize.y * (anchorMax.y - anchorMin.y)};
}

void UiNode::SetSizeWithCurrentAnchors(bool isHorizontal, float size) {
    Vector2 s = Size();
    if (isHorizontal)
        s.x = size;
    else
        s.y = size;
    SetSize(s);
}

// A size of 100 by 40 with a centred pivot gives x -50 and y -20, which keeps the pivot at the
// local origin.
Rect UiNode::LocalRect() const {
    Vector2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

UiMatrix UiNode::LocalMatrix() const {
    Vector2 origin = anchoredPosition;
    if (parentNode) {
        Rect pr = parentNode->LocalRect();
        // The anchor reference point: between the anchors, weighted by the pivot.
        Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                  anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
        // The parent's rectangle is measured from its own pivot. With x -400, width 800, anchors
        // at 0.25 and 0.75 and pivot 0, the reference is -400 + 800 * 0.25 = -200.
        origin += Vector2{pr.x + pr.width * a.x, pr.y + pr.height * a.y};
    }
    return UiMatrix::TRS(origin, rotation, localScale);
}

UiMatrix UiNode::CanvasMatrix() const {
    UiMatrix m = LocalMatrix();
    // Each ancestor is multiplied in from the left, so a point passes through the nearest parent
    // first and the root last.
    for (const UiNode* p = parentNode; p; p = p->parentNode) m = p->LocalMatrix() * m;
    return m;
}

UiMatrix UiNode::ScreenMatrix() const {
    const UiNode* root = this;
    while (root->parentNode) root = root->parentNode;
    // A tree without a canvas uses the identity, so its screen positions are in the root's own
    // units.
    UiMatrix toScreen = root->ownerCanvas ? root->ownerCanvas->CanvasToScreen() : UiMatrix{};
    return toScreen * CanvasMatrix();
}

Vector2 UiNode::Position() const {
    return ScreenMatrix().Apply({0.0f, 0.0f});
}

void UiNode::SetPosition(Vector2 screenPoint) {
    if (!parentNode) {
        // A root follows its canvas; only a detached node can be placed freely.
        anchoredPosition = screenPoint;
        return;
    }
    // Both points are taken into the parent's units and only their difference is added, so the
    // anchors need no separate handling. If the parent shows at scale 2, a move of 30 pixels adds
    // 15 units. Under a collapsed parent both map to the same point and nothing moves.
    Vector2 inParent = parentNode->ScreenMatrix().Inverse().Apply(screenPoint);
    Vector2 current = parentNode->ScreenMatrix().Inverse().Apply(Position());
    anchoredPosition += inParent - current;
}

Rect UiNode::ScreenRect() const {
    return ScreenMatrix().ApplyBounds(LocalRect());
}

Vector2 UiNode::ScreenToLocalPoint(Vector2 screenPoint) const {
    return ScreenMatrix().Inverse().Apply(screenPoint);
}

bool UiNode::ContainsScreenPoint(Vector2 screenPoint) const {
    // A collapsed node's inverse sends every point to the local origin, which usually lies inside
    // the rectangle, so without this check it would be hit everywhere.
    if (std::fabs(ScreenMatrix().Determinant()) < 1e-12f) return false;
    Vector2 p = ScreenToLocalPoint(screenPoint);
    Rect r = LocalRect();
    return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

// Multiplies x and y separately and leaves rotation out. A localScale of 0.5 under a parent at 2
// with a canvas factor of 1.5 gives 1.5.
Vector2 UiNode::LossyScale() const {
    Vector2 s = localScale;
    for (const UiNode* p = parentNode; p; p = p->parentNode)
        s = {s.x * p->localScale.x, s.y * p->localScale.y};
    const UiNode* root = this;
    while (root->parentNode) root = root->parentNode;
    float f = root->ownerCanvas ? root->ownerCanvas->scaleFactor() : 1.0f;
    return s * f;
}

// A plain sum that is not wrapped: 270 under 180 gives 450.
float UiNode::WorldRotation() const {
    float r = rotation;
    for (const UiNode* p = parentNode; p; p = p->parentNode) r += p->rotation;
    return r;
}

}  // namespace engine
