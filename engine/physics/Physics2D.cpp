// The physics step of the scene. Events are collected for the whole step first and delivered after,
// so listeners never run while detection is in progress; a contact whose collider was switched off by
// an earlier listener of the same step is neither entered nor exited.
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/ExceptionBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerListener2D.h"

namespace engine {

Physics2D::~Physics2D() {
    for (Collider2D* c : colliders) {
        if (c) {
            c->physics = nullptr;
            c->bodyId = -1;
        }
    }
    bodies.Clear();
}

void Physics2D::Attach(Collider2D& collider) {
    if (collider.bodyId >= 0) return;
    const GameObject* o = collider.gameObject();
    collider.bodyId = world.AddBody(collider.GetWorldShape(), o ? o->layer : 0, collider.isTrigger);
    if (int(colliders.size()) <= collider.bodyId) colliders.resize(collider.bodyId + 1, nullptr);
    colliders[collider.bodyId] = &collider;
    collider.physics = this;
}

void Physics2D::Enable(Collider2D& collider) {
    if (collider.bodyId < 0) {
        Attach(collider);
    } else {
        world.SetShape(collider.bodyId, collider.GetWorldShape());
        world.SetEnabled(collider.bodyId, true);
    }
}

void Physics2D::Disable(Collider2D& collider) {
    if (collider.bodyId >= 0) world.SetEnabled(collider.bodyId, false);
}

void Physics2D::Detach(Collider2D& collider, bool isTellingPartners) {
    int id = collider.bodyId;
    if (id < 0) return;
    std::vector<int> partners = world.RemoveBody(id);
    colliders[id] = nullptr;
    collider.bodyId = -1;
    collider.physics = nullptr;
    // The other sides hear of it now: the destroyed collider will not be there at the next step.
    if (!isTellingPartners) return;
    for (int p : partners) {
        if (p >= 0 && p < int(colliders.size()) && colliders[p]) Deliver(colliders[p], &collider, false);
    }
}

void Physics2D::AddBody(Rigidbody2D& body) {
    bodies.Add(&body, body.bodySlot);
}

void Physics2D::RemoveBody(Rigidbody2D& body) {
    bodies.Remove(body.bodySlot);
}

void Physics2D::SyncShapes() {
    for (size_t id = 0; id < colliders.size(); ++id) {
        Collider2D* c = colliders[id];
        if (!c || !world.IsEnabled(int(id))) continue;
        world.SetShape(int(id), c->GetWorldShape());
        world.SetFilter(int(id), c->gameObject()->layer, c->isTrigger);
    }
}

void Physics2D::Deliver(Collider2D* self, Collider2D* other, bool isEnter) {
    GameObject* object = self->gameObject();
    if (!object || !object->activeInHierarchy()) return;
    if (listenerScratch.size() <= deliverDepth) listenerScratch.resize(deliverDepth + 1);
    // A snapshot: handlers may add or remove components.
    // Indexed on every use: a nested delivery may grow the outer list.
    const size_t depth = deliverDepth++;
    object->GetComponents<TriggerListener2D>(listenerScratch[depth]);
    // Listeners get the call even when disabled, so they can switch themselves on in response.
    for (size_t i = 0; i < listenerScratch[depth].size(); ++i) {
        TriggerListener2D* listener = listenerScratch[depth][i];
        // The component is named only when its handler throws.
        try {
            if (isEnter)
                listener->OnTriggerEnter2D(*other);
            else
                listener->OnTriggerExit2D(*other);
        } catch (...) {
            ReportException(isEnter ? "OnTriggerEnter2D" : "OnTriggerExit2D",
                            dynamic_cast<Component*>(listener), std::current_exception());
        }
    }
    --deliverDepth;
}

void Physics2D::Step(float deltaTime) {
    if (isStepping) return;
    isStepping = true;
    bodies.ForEach([deltaTime](Rigidbody2D& body) {
        if (body.isActiveAndEnabled() && !(body.velocity == Vector2{}))
            body.transform()->Translate(
                Vector3(body.velocity.x * deltaTime, body.velocity.y * deltaTime, 0.0f));
    });
    SyncShapes();
    // A copy: handlers may touch the world (Detach), which must not disturb this list.
    const std::vector<ContactEvent>& detected = world.Step(layers);
    stepEvents.assign(detected.begin(), detected.end());
    for (const ContactEvent& e : stepEvents) {
        Collider2D* a = e.a < int(colliders.size()) ? colliders[e.a] : nullptr;
        Collider2D* b = e.b < int(colliders.size()) ? colliders[e.b] : nullptr;
        if (!a || !b) continue;
        if (e.isEnter) {
            if (!world.IsEnabled(e.a) || !world.IsEnabled(e.b)) {
                world.CancelPendingExit(e.a, e.b);
                continue;
            }
            Deliver(a, b, true);
            if (world.IsEnabled(e.a) && world.IsEnabled(e.b)) {
                Deliver(b, a, true);
            } else {
                // The first side switched a collider off in its handler: the pair has ended.
                world.CancelPendingExit(e.a, e.b);
                Deliver(a, b, false);
            }
        } else {
            Deliver(a, b, false);
            Deliver(b, a, false);
        }
    }
    isStepping = false;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
    SyncShapes();
    std::vector<int> ids;
    world.OverlapCircle(center, radius, layerMask, ids);
    std::vector<Collider2D*> found;
    for (int id : ids) {
        if (colliders[id]) found.push_back(colliders[id]);
    }
    return found;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return a.bodyId >= 0 && b.bodyId >= 0 && world.IsTouching(a.bodyId, b.bodyId);
}

std::vector<WorldShape> Physics2D::CollectShapes(uint32_t layerMask) const {
    std::vector<WorldShape> shapes;
    for (size_t id = 0; id < colliders.size(); ++id) {
        const Collider2D* c = colliders[id];
        if (!c || !world.IsEnabled(int(id))) continue;
        int layer = c->gameObject()->layer;
        if (layer < 0 || layer >= 32 || (layerMask & (1u << layer)) == 0) continue;
        shapes.push_back(c->GetWorldShape());
    }
    return shapes;
}

}  // namespace engine
