// The scene's trigger physics: layers, the colliders and bodies of the scene, the step (velocity
// integration, overlap detection, then enter and exit callbacks) and circle-overlap queries.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2D : public ComponentOf<Physics2D> {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    Physics2D() = default;
    Physics2D(const Physics2D&) : ComponentOf<Physics2D>() {}
    ~Physics2D() override;

    // The scene's service, made on first use (nullptr without a scene).
    static Physics2D* Get(Scene* scene = Scene::Current());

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

    void Awake() override;
    void OnDestroy() override;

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
    std::vector<Rigidbody2D*> bodies;
    int systemId = -1;
    bool isStepping = false;
};

}  // namespace engine
