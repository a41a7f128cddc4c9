// A 2D collider on an object: circle, box or vertical capsule with an offset; triggers report
// contacts to the object's trigger listeners. Its layer is the object's layer.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Physics2D;

class Collider2D : public ComponentOf<Collider2D> {
  public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    ShapeKind shape = ShapeKind::Box;
    Vector2 offset;
    // Circle radius before scaling.
    float radius = 0.5f;
    // Box size; for a capsule, width and height.
    Vector2 size{1.0f, 1.0f};
    bool isTrigger = false;

    static Collider2D* AddCircle(GameObject& object, float radius, bool isTrigger = true);
    static Collider2D* AddBox(GameObject& object, Vector2 size, bool isTrigger = true);
    static Collider2D* AddCapsule(GameObject& object, Vector2 size, bool isTrigger = true);

    // Capsule height at run time (a crouch); the width is kept.
    void SetHeight(float height) { size.y = height; }
    // The shape where the object stands now (offset, rotation and scale applied).
    WorldShape GetWorldShape() const;
    int BodyId() const { return bodyId; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class Physics2D;
    Physics2D* physics = nullptr;
    int bodyId = -1;
};

}  // namespace engine
