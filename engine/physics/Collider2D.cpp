// Collider placement and its registration with the scene's physics.
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"

namespace engine {

// Leaves physics and bodyId at their defaults, so the copy registers a body of its own when
// enabled. If they were copied, destroying the copy would detach the original's body.
Collider2D::Collider2D(const Collider2D& other)
    : ComponentOf<Collider2D>(other),
      shape(other.shape),
      offset(other.offset),
      radius(other.radius),
      size(other.size),
      isTrigger(other.isTrigger) {}

Collider2D::~Collider2D() {
    // Normally detached by OnDestroy; a collider freed without it must not call listeners half torn down.
    if (physics) physics->Detach(*this, false);
}

Collider2D* Collider2D::AddCircle(GameObject& object, float r, bool trigger) {
    auto* c = object.AddComponent<Collider2D>();
    // Set after AddComponent returns. Physics2D reads shape, size and trigger flag again before
    // each step, so values set after registration still take effect.
    c->shape = ShapeKind::Circle;
    c->radius = r;
    c->isTrigger = trigger;
    return c;
}

Collider2D* Collider2D::AddBox(GameObject& object, Vector2 boxSize, bool trigger) {
    auto* c = object.AddComponent<Collider2D>();
    c->shape = ShapeKind::Box;
    c->size = boxSize;
    c->isTrigger = trigger;
    return c;
}

Collider2D* Collider2D::AddCapsule(GameObject& object, Vector2 capsuleSize, bool trigger) {
    auto* c = object.AddComponent<Collider2D>();
    c->shape = ShapeKind::Capsule;
    c->size = capsuleSize;
    c->isTrigger = trigger;
    return c;
}

WorldShape Collider2D::GetWorldShape() const {
    const Transform* t = transform();
    if (!t) return WorldShape::Circle(offset, radius);
    Vector3 scale = t->lossyScale();
    // A mirrored object has a negative scale, but sizes must stay positive.
    float sx = std::abs(scale.x);
    float sy = std::abs(scale.y);
    Vector2 center = t->TransformPoint(Vector3(offset.x, offset.y, 0.0f)).XY();
    switch (shape) {
        case ShapeKind::Circle:
            // A circle stays a circle under uneven scale by taking the larger factor: radius 0.5
            // at scale (-2, 1) becomes 1.
            return WorldShape::Circle(center, radius * std::max(sx, sy));
        case ShapeKind::Capsule:
            // No rotation is passed on: a capsule stays upright however the object is turned.
            return WorldShape::Capsule(center, size.x * sx, size.y * sy);
        case ShapeKind::Box:
            return WorldShape::Box(center, {size.x * sx, size.y * sy}, t->rotation());
    }
    return WorldShape::Circle(center, radius);
}

void Collider2D::OnEnable() {
    // Looked up again after a Detach, which clears the pointer.
    if (!physics) physics = &gameObject()->scene()->Service<Physics2D>();
    if (physics) physics->Enable(*this);
}

void Collider2D::OnDisable() {
    // The body and its id are kept, so the next OnEnable refreshes the shape and switches the same
    // body on.
    if (physics) physics->Disable(*this);
}

void Collider2D::OnDestroy() {
    // Detach clears the physics pointer, so the destructor does not detach a second time.
    if (physics) physics->Detach(*this);
}

}  // namespace engine
