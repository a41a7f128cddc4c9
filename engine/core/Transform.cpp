// Transform math (2D rotation about z, scale, translation) composed through the parents.
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Turns x and y about the z axis and leaves z alone: (1, 0) by 90 degrees becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A scale axis of almost zero gives 0 instead of infinity or NaN, which would otherwise be stored
// in the local values and spread to the children.
float SafeDivide(float a, float b) {
    return std::fabs(b) > 1e-8f ? a / b : 0.0f;
}

}  // namespace

// Scales, rotates, then translates, and repeats this in each parent up to the root. With scale 2,
// rotation 90 and position (5, 0), the local point (1, 0) goes to (2, 0), then (0, 2), then (5,
// 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scaled{local.x * localScaleValue.x, local.y * localScaleValue.y, local.z * localScaleValue.z};
    Vector3 inParent = Rotate(scaled, localRotationValue) + localPositionValue;
    return parentTransform ? parentTransform->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in the opposite order: the outermost parent first, then translation,
// rotation and scale. An axis scaled to zero can't be recovered and comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    Vector3 v = Rotate(inParent - localPositionValue, -localRotationValue);
    return {SafeDivide(v.x, localScaleValue.x), SafeDivide(v.y, localScaleValue.y),
            SafeDivide(v.z, localScaleValue.z)};
}

Vector3 Transform::position() const {
    // The local position is already in the parent's space, so this object's own scale and rotation
    // take no part.
    return parentTransform ? parentTransform->TransformPoint(localPositionValue) : localPositionValue;
}

void Transform::SetPosition(Vector3 value) {
    localPositionValue = parentTransform ? parentTransform->InverseTransformPoint(value) : value;
}

float Transform::rotation() const {
    // Angles are summed and not wrapped, so a parent at 270 with a child at 180 reads 450.
    return parentTransform ? parentTransform->rotation() + localRotationValue : localRotationValue;
}

void Transform::SetRotation(float degrees) {
    localRotationValue = parentTransform ? degrees - parentTransform->rotation() : degrees;
}

Vector3 Transform::lossyScale() const {
    if (!parentTransform) return localScaleValue;
    Vector3 p = parentTransform->lossyScale();
    // Multiplies axis by axis and ignores rotation, so it can't express the skew of a rotated
    // child under an unevenly scaled parent.
    return {p.x * localScaleValue.x, p.y * localScaleValue.y, p.z * localScaleValue.z};
}

Vector3 Transform::right() const {
    return Rotate({1.0f, 0.0f, 0.0f}, rotation());
}
Vector3 Transform::up() const {
    return Rotate({0.0f, 1.0f, 0.0f}, rotation());
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// to refuse an object as its own parent. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

// The list that holds this transform is chosen from the current parent, so the answer changes as
// soon as parentTransform does.
std::vector<Transform*>* Transform::SiblingList() const {
    if (parentTransform) return &parentTransform->children;
    Scene* scene = owner->scene();
    return owner->IsTemplate() ? &scene->templateRoots : &scene->roots;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make '" + owner->name + "' a child of its own descendant");
        return;
    }
    if (newParent && newParent->owner->IsTemplate() != owner->IsTemplate()) {
        Log::Error("Cannot move '" + owner->name + "' between a template and the live scene");
        return;
    }
    // World values are computed through the parent chain, so they must be read before the parent
    // changes.
    Vector3 worldPosition = position();
    float worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    // The old list has to be fetched and cleaned before parentTransform is assigned; the call
    // after the assignment already returns the new list, where this becomes the last sibling.
    auto* oldList = SiblingList();
    oldList->erase(std::remove(oldList->begin(), oldList->end(), this), oldList->end());
    parentTransform = newParent;
    SiblingList()->push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // The local scale is what remains after the new parent's share: world scale 2 under a
        // parent of 4 gives 0.5.
        Vector3 p = parentTransform ? parentTransform->lossyScale() : Vector3::One();
        localScaleValue = {SafeDivide(worldScale.x, p.x), SafeDivide(worldScale.y, p.y),
                           SafeDivide(worldScale.z, p.z)};
    }
    // Comes last, when the links and local values are final, because the new parent can change
    // whether the object is active in the hierarchy.
    owner->RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" equals "a/b" and a leading slash doesn't restart at
        // the root. An empty path returns this transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children) {
            // The first match in sibling order wins and the search never backtracks: with two
            // children named "a", "a/b" looks only in the first. A child being freed is passed
            // over so that a namesake behind it can be found.
            if (child->owner->name == part && !child->owner->isFreeing) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList();
    auto it = std::find(list->begin(), list->end(), this);
    // A transform not in its list also reads 0, the same as the first sibling.
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    // Searched from the back and moved by a rotation: putting the newest child last costs nothing.
    auto found = std::find(list->rbegin(), list->rend(), this);
    // A transform not yet in its list is inserted instead of moved. The upper limit is size, not
    // size - 1, because the list grows by one.
    if (found == list->rend()) {
        index = std::clamp(index, 0, static_cast<int>(list->size()));
        list->insert(list->begin() + index, this);
        return;
    }
    // The base of a reverse iterator points one past its element, so step back to reach this
    // transform.
    auto from = std::prev(found.base());
    auto to = list->begin() + std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    // The siblings in between shift by one and keep their order. In A B C D, moving D to 1 gives A
    // D B C, and moving A to 2 gives B C A D.
    if (to < from)
        std::rotate(to, from, from + 1);
    else if (from < to)
        std::rotate(from, from + 1, to + 1);
}

void Transform::SetAsLastSibling() {
    // One past the last index on purpose: it is clamped when the transform is already listed, and
    // is the append position when it isn't.
    SetSiblingIndex(static_cast<int>(SiblingList()->size()));
}

}  // namespace engine
