// The pooled moving object of the fight: a straight flight (bullets, and with a tiny speed the
// short-lived explosions and the grenade on the ground) or a parabola to a point (throwables). It
// calls its hit action on each trigger contact and its end action when the flight ends, then hides,
// which returns it to its pool.
#pragma once

#include <functional>

#include "Tools/Obj/PoolReturnHook.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/physics/TriggerListener2D.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

class ProjectileBase : public engine::ComponentOf<ProjectileBase>,
                       public engine::TriggerListener2D,
                       public PoolReturnHook {
  public:
    using HitAction = std::function<void(engine::GameObject*)>;
    using EndMoveAction = std::function<void(engine::Vector3)>;

    ProjectileBase() = default;
    // Template values only; actions and found parts are the copy's own.
    ProjectileBase(const ProjectileBase& other)
        : ComponentOf<ProjectileBase>(other),
          TriggerListener2D(other),
          speed(other.speed),
          lifeTime(other.lifeTime),
          destroyOnImpact(other.destroyOnImpact),
          moveDirection(other.moveDirection),
          angleOffset(other.angleOffset) {}

    float speed = 10.0f;
    float lifeTime = 5.0f;
    bool destroyOnImpact = true;
    engine::Vector3 moveDirection{0.0f, 0.0f, 1.0f};
    float angleOffset = -90.0f;
    HitAction hitAction;
    EndMoveAction endMoveAction;
    engine::RoutineHandle movementRoutine;
    engine::Rigidbody2D* rb = nullptr;
    engine::Collider2D* col = nullptr;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerContact(other); }

    void InitStraightLineMove(engine::Vector3 direction, float newSpeed, float newLifeTime,
                              bool newDestroyOnImpact, HitAction newHitAction,
                              EndMoveAction newEndMoveAction);
    void InitParabolaMove(engine::Vector3 targetPos, float height, float duration, bool newDestroyOnImpact,
                          HitAction newHitAction, EndMoveAction newEndMoveAction);
    virtual void StraightLineMove();
    virtual void OnHit(engine::Collider2D& other);
    virtual void Deactivate();
    virtual void SetDirection(engine::Vector3 direction);
    virtual void Launch();
    bool IsFlying() const { return movementRoutine.IsRunning(); }

  protected:
    virtual engine::Routine StraightLineMoveRoutine(float flightTime);
    virtual engine::Routine ParabolaMoveRoutine(engine::Vector3 targetPos, float height, float duration);
    virtual void OnTriggerContact(engine::Collider2D& other) { OnHit(other); }
    void TurnAlong(engine::Vector3 from, engine::Vector3 to);

  private:
    // Heading of the last straight step's direction, in degrees before the offset.
    engine::Vector2 turnedDirection;
    float turnedAngle = 0.0f;
    bool hasTurnedAngle = false;
};
