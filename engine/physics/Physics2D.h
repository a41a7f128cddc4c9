// The scene's trigger physics: layers, the colliders and bodies of the scene, the step (velocity
// integration, overlap detection, then enter and exit callbacks) and circle-overlap queries.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/OrderedSlots.h"
#include "engine/core/SceneService.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class TriggerListener2D;

class Physics2D : public SceneService {
  public:
    static constexpr ServiceSlot kSlot = ServiceSlot::Physics2D;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    explicit Physics2D(Scene& scene) : SceneService(scene) {}
    ~Physics2D() override;

    PhysicsLayers& Layers() { return layers; }
    const PhysicsLayers& Layers() const { return layers; }

    // One physics step: integrate velocities over dt, detect, then deliver the events.
    void Step(float deltaTime);
    // Colliders overlapping the circle whose object's layer is in the mask, in the order the
    // colliders were enabled first.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask = kAllLayers);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    // Shapes of the enabled colliders on active objects whose layer is in the mask (path-graph scans).
    std::vector<WorldShape> CollectShapes(uint32_t layerMask) const;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void Attach(Collider2D& collider);
    void Enable(Collider2D& collider);
    void Disable(Collider2D& collider);
    void Detach(Collider2D& collider, bool isTellingPartners = true);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void Deliver(Collider2D* self, Collider2D* other, bool isEnter);
    void SyncShapes();

    PhysicsLayers layers;
    PhysicsWorld world;
    // Collider of each body id.
    std::vector<Collider2D*> colliders;
    OrderedSlots<Rigidbody2D> bodies;
    bool isStepping = false;
    // This step's events, kept so a step allocates nothing once the buffers have grown.
    std::vector<ContactEvent> stepEvents;
    // Listener snapshots, one per nesting depth (a handler may end a collider and be told again).
    std::vector<std::vector<TriggerListener2D*>> listenerScratch;
    size_t deliverDepth = 0;
};

}  // namespace engine
