// Drives every role the player does not steer: once a second it chooses a state from what it sees
// (target, own numbers, cover, downed allies, containers) and entering the state acts; between
// decisions it follows its path and runs the scripted moves (standing fire, the boss's roll to
// cover and its leaving, the dodge from a grenade). It writes only the role controller's inputs.
//
// Index of AIControl.cpp: lifecycle and the physics step; the decision; states and their entry
// actions; targets, ranges and positions; containers and throws; paths; scripted routines, flash
// and dodge.
#pragma once

#include <vector>

#include "DataConfig/PropConfig.h"
#include "Role/Control/AIControlState.h"
#include "Role/Control/AIType.h"
#include "Role/IAIControl.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Seeker;
struct PathResult;
}  // namespace engine
class RoleController;
class RoleProperty;

class AIControl : public engine::ComponentOf<AIControl>, public IAIControl {
  public:
    AIType aiType = AIType::enemy;
    // Found when the component wakes.
    RoleController* roleController = nullptr;
    RoleProperty* roleProperty = nullptr;
    AIControlState aiControlState = AIControlState::idle;
    bool isNormalBehavior = false;
    // The box inside which positions are picked.
    float maxX = 4.0f;
    float minX = -14.0f;
    float maxY = 1.6f;
    float minY = -6.0f;
    AmmunitionType ammunitionType = AmmunitionType::none;
    float behaviorInterval = 1.0f;
    float behaviorTimer = 0.0f;
    bool isAutoPathing = false;
    engine::Vector3 autoPathingTargetPos;
    float moveToFollowUpPosPossibility = 0.7f;
    std::vector<engine::Ref<engine::GameObject>> targetList;
    engine::Ref<engine::GameObject> currentTarget;
    std::vector<engine::Ref<engine::GameObject>> teammateList;
    engine::Ref<engine::GameObject> needResuceTeammate;
    engine::Seeker* seeker = nullptr;
    std::vector<engine::Vector3> pathPointList;
    int currentPathPointIndex = 0;
    float pathGenerateInterval = 1.0f;
    float pathGenerateTimer = 0.0f;
    engine::Vector3 lastTargetPos;
    bool isPathValid = false;
    float flashBombHitTimer = 0.0f;
    float ammunitionSafeDistance = 5.0f;
    engine::RoutineHandle avoidingAmmunitionRoutine;

    // A walk to cover that has not arrived after this long reloads where it stands; a scripted move
    // of the boss that has not moved for this long gives up.
    static constexpr float kGiveUpSeconds = 3.0f;
    // Path requests made so far (tests and the benchmark count them).
    int pathRequestCount = 0;

    void Awake() override;
    void FixedUpdate() override;

    // One physics step of dt seconds.
    void PhysicsStep(float dt);
    void Decide();
    void EnterState(AIControlState newState);
    void ResetStatus() override;

    void AddTarget(engine::GameObject* role) override;
    void ClearAllTarget();
    void ClearAllInVaildTarget();
    engine::GameObject* GetCurrentTarget();
    bool IsExistTeammateNeedResuce();
    void RandomMove();
    bool IsTargetInSector(engine::GameObject* target) const;
    bool IsTargetInCloseAttackRange(engine::GameObject* target) const;
    float GetFollowUpRadius() const;
    engine::Vector3 GetFollowUpTargetPos() const;
    engine::Vector3 GetRandomMoveTargetPos() const;
    engine::Vector3 GetNearestBarrierStandingPos() const;
    engine::Vector3 GetClosePos() const;
    bool IsCurrentInNearestBarrierStandingRange(float distance, float height) const;
    void ThrowAmmunition();
    void SearchingContainer();

    // Paths.
    void StartAutoPath(engine::Vector3 goal);
    void StopAutoPath();
    void AutoPath(engine::Vector3 goal, float dt);
    void GeneratePath(engine::Vector3 goal);
    bool IsPathRequestPending() const;

    // Called by the battle: a flash bomb reached this enemy; the player's grenade will land at dropPoint.
    void OnHitByFlashBomb() override;
    void OnAmmunitionWillDrop(engine::GameObject* grenade, engine::Vector3 dropPoint) override;
    void StopAvoidingAmmunition();
    void RollToBarrier();
    void RollToDisappearPoint();
    void MoveToDisappearPoint();

    // Rules as plain functions.
    // 1 below the vertical centre of the barrier's sprite, 1.5 to the side away from the target.
    static engine::Vector3 CoverStandingPoint(engine::Vector3 barrier, float spriteHeight, float pivotY,
                                              bool isTargetLeftOrLevel);
    // Where to run from a grenade landing at drop, seen from at, inside the box (no test against maxX).
    static engine::Vector3 FleePoint(engine::Vector3 drop, engine::Vector3 at, float safeDistance, float minX,
                                     float minY, float maxY);
    engine::Vector3 ClampIntoBox(engine::Vector3 point) const;

  private:
    void ResetWhileDowned();
    void StopScriptedRoutines();
    void FireTowardTarget();
    void MoveToBarrier();
    void FollowUpMove();
    void OnPathAnswer(const engine::PathResult& result);
    engine::Vector3 Position() const;
    // Counts the seconds the role has not moved since last (a frame it moves restarts the count);
    // true once they reach kGiveUpSeconds.
    bool IsStuckAfterFrame(engine::Vector3& last, float& stillSeconds) const;
    bool IsTargetUsable() const;
    engine::Seeker* Agent() const;

    engine::Routine StandingAttackTimer(float seconds);
    engine::Routine RollToBarrierRoutine();
    engine::Routine LeaveRoutine(bool isRolling);
    engine::Routine AvoidingAmmunition(engine::Ref<engine::GameObject> grenade);

    engine::RoutineHandle standingAttackRoutine;
    engine::RoutineHandle rollToBarrierRoutine;
    engine::RoutineHandle leaveRoutine;
    // Time spent in moveToBarrier since it was entered, and whether its path ended by arriving.
    float moveToBarrierTimer = 0.0f;
    bool isPathArrived = false;
    float stepSeconds = 0.02f;
};
