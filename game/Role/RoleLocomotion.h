// How a role moves and faces: the walk of each physics step, turning, crouching, the roll with its
// cooldown, aiming and auto-aim, and the attack-range sector that follows them.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
class RoleController;
class ISectorMesh;

class RoleLocomotion {
  public:
    explicit RoleLocomotion(RoleController& role) : role(&role) {}
    // A copy for another controller keeps only the template's values.
    RoleLocomotion(RoleController& owner, const RoleLocomotion& other);
    RoleLocomotion(const RoleLocomotion&) = delete;
    RoleLocomotion& operator=(const RoleLocomotion&) = delete;

    bool isBanMove = false;
    bool isMoving = false;
    engine::Vector2 movingDir;
    float basicSpeed = 2.0f;
    float fitnessAreaBasicMoveSpeedInfluence = 0.0f;
    float moveSpeedInfluence = 0.0f;
    float attackingMoveSpeedInfluence = -0.5f;
    bool isFixedForward = false;
    bool currentForwardLeft = false;
    engine::GameObject* attackRangeIndicator = nullptr;  // template child; may be absent
    bool isSquatting = false;
    float standingColliderSizeY = 0.54f;
    float squattingColliderSizeY = 0.378f;
    engine::RoutineHandle rollRoutine;
    bool isRolling = false;
    float rollCooldownTimer = 0.2f;
    float rollCooldown = 5.0f;
    float rollSpeed = 10.0f;
    float aimingCoolDown = 10.0f;
    float aimingCoolDownTimer = 0.0f;
    float aimingDuration = 3.0f;
    float aimingTimer = 0.0f;
    bool isAiming = false;
    engine::RoutineHandle aimingRoutine;
    bool isAutoAiming = false;
    engine::RoutineHandle autoAimingRoutine;
    float setcorRotZ = 0.0f;

    float RealMoveSpeedInfluence() const;
    float RealMoveSpeed() const;
    float RealAttackRange() const;
    float RealScatteringAngle() const;

    // The walk of one physics step: direction, facing, position and the sector when it starts or stops.
    void MoveStep(float dt);
    void CountDownCooldowns(float dt);
    void TryTurnForward();
    void TurnLeftOrRight(bool isLeft);
    void Squat();
    void StopSquat();
    void SquatOrStopSquat();
    void Roll();
    void ForceRoll();
    void StopRollRoutine();
    void StartAimingOrStopAiming();
    void StartAiming();
    void StopAiming();
    void StartAutoAiming();
    void StopAutoAiming();
    float ChooseAimTurn() const;
    void UpdateSectorIndicator(float radius, float angle);
    void SetSectorRotation(float rotZ);
    void RedrawSector();
    void SetColliderHeight(float height);
    bool IsHitedByFrontalAttack(engine::Vector3 dir) const;
    void SyncSkeletonMotion();

  private:
    engine::Routine RollRoutine();
    engine::Routine AimingRoutine();
    engine::Routine AutoAimingRoutine();
    ISectorMesh* Sector() const;
    void ChooseAimTargetAndTurn();

    RoleController* role;
};
