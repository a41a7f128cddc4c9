/*
 * Moves a pooled object along a straight line or an arc, one fixed step at a time. An Init call
 * stores the callbacks, stops the running flight and starts a new routine, which moves the object,
 * calls the end action and hides the object through Deactivate. Contacts arrive separately through
 * OnHit and may hide it earlier. OnDisable then drops the routine handle and runs the disable
 * action.
 */
#include "Projectile/ProjectileBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;
// Flight clocks are sums of float steps; a remainder this small counts as reached.
constexpr float kTimeEpsilon = 1e-4f;

float StepTime() {
    return engine::Time::fixedDeltaTime();
}

}  // namespace

void ProjectileBase::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    col = GetComponent<engine::Collider2D>();
}

// The handle is dropped first, so code run by the disable action finds no old flight in it.
void ProjectileBase::OnDisable() {
    movementRoutine = {};
    RunDisableAction();
}

void ProjectileBase::InitStraightLineMove(engine::Vector3 direction, float newSpeed, float newLifeTime,
                                          bool newDestroyOnImpact, HitAction newHitAction,
                                          EndMoveAction newEndMoveAction) {
    // A direction of almost no length becomes zero instead of being divided by that length. (3, 4,
    // 0) becomes (0.6, 0.8, 0), so speed alone sets the pace.
    moveDirection = direction.Magnitude() <= 0.00001f ? engine::Vector3{} : direction.Normalized();
    speed = newSpeed;
    lifeTime = newLifeTime;
    destroyOnImpact = newDestroyOnImpact;
    hitAction = std::move(newHitAction);
    endMoveAction = std::move(newEndMoveAction);
    StopRoutine(movementRoutine);
    movementRoutine = StartRoutine(StraightLineMoveRoutine(lifeTime));
}

engine::Routine ProjectileBase::StraightLineMoveRoutine(float flightTime) {
    float time = 0.0f;
    while (true) {
        // Tested before the clock grows, so the last move still gets its full step. With steps of
        // 0.02 and a flight time of 0.1 the object moves five times and the sixth pass ends the
        // flight.
        if (time >= flightTime - kTimeEpsilon) {
            if (endMoveAction) endMoveAction(transform()->position());
            Deactivate();
            co_return;
        }
        time += StepTime();
        StraightLineMove();
        co_await engine::WaitFixedStep();
    }
}

void ProjectileBase::StraightLineMove() {
    if (rb) {
        // With a body, physics does the moving, and the turn to the heading further down is not
        // reached.
        rb->velocity = {moveDirection.x * speed, moveDirection.y * speed};
        return;
    }
    transform()->Translate(moveDirection * (speed * StepTime()));
    // The heading is worked out again only when the direction changed since the last step.
    if (!hasTurnedAngle || turnedDirection.x != moveDirection.x || turnedDirection.y != moveDirection.y) {
        turnedDirection = {moveDirection.x, moveDirection.y};
        turnedAngle = std::atan2(moveDirection.y, moveDirection.x) * kDegrees;
        hasTurnedAngle = true;
    }
    transform()->SetRotation(turnedAngle + angleOffset);
}

void ProjectileBase::InitParabolaMove(engine::Vector3 targetPos, float height, float duration,
                                      bool newDestroyOnImpact, HitAction newHitAction,
                                      EndMoveAction newEndMoveAction) {
    destroyOnImpact = newDestroyOnImpact;
    hitAction = std::move(newHitAction);
    endMoveAction = std::move(newEndMoveAction);
    engine::Vector3 toTarget = targetPos - transform()->position();
    SetDirection(toTarget.Magnitude() <= 0.00001f ? engine::Vector3{} : toTarget.Normalized());
    StopRoutine(movementRoutine);
    movementRoutine = StartRoutine(ParabolaMoveRoutine(targetPos, height, duration));
}

void ProjectileBase::TurnAlong(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 d = to - from;
    transform()->SetRotation(std::atan2(d.y, d.x) * kDegrees + angleOffset);
}

engine::Routine ProjectileBase::ParabolaMoveRoutine(engine::Vector3 targetPos, float height, float duration) {
    engine::Vector3 start = transform()->position();
    engine::Vector3 previous = start;
    float p = 0.0f;
    while (p < 1.0f) {
        engine::Vector3 next = start + (targetPos - start) * p;
        // The arc term is 0 at both ends and largest halfway: at p = 0.5 it is 4 * height * 0.25,
        // which is height.
        next.y += 4.0f * height * p * (1.0f - p);
        if (p > 0.0f) TurnAlong(previous, next);
        transform()->SetPosition(next);
        previous = next;
        // A duration of zero or less sets p to 1 at once, so the object lands after a single step.
        p += duration > 0.0f ? StepTime() / duration : 1.0f;
        co_await engine::WaitFixedStep();
    }
    // The loop places the object only for p below 1, so the exact landing point is set here.
    transform()->SetPosition(targetPos);
    TurnAlong(previous, targetPos);
    if (endMoveAction) endMoveAction(targetPos);
    co_await engine::WaitFixedStep();
    Deactivate();
}

void ProjectileBase::OnHit(engine::Collider2D& other) {
    if (hitAction) hitAction(other.gameObject());
    // A contact that hides the object does not call the end action.
    if (destroyOnImpact) Deactivate();
}

void ProjectileBase::Deactivate() {
    gameObject()->SetActive(false);
}

void ProjectileBase::SetDirection(engine::Vector3 direction) {
    moveDirection = direction;
    engine::Vector3 unit = direction.Magnitude() <= 0.00001f ? engine::Vector3{} : direction.Normalized();
    transform()->SetRotation(std::atan2(unit.y, unit.x) * kDegrees);
}

void ProjectileBase::Launch() {
    gameObject()->SetActive(true);
}
