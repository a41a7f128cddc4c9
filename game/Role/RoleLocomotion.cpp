// Walking, facing, crouch, roll and aim of one role.
#include "Role/RoleLocomotion.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "Role/ISectorMesh.h"
#include "Role/RoleActionStep.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Services/DataConfigManager.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

using engine::Vector2;
using engine::Vector3;
using RoleActionStep::kPi;
using RoleActionStep::kTimeEpsilon;
using RoleActionStep::StepTime;

// Whatever is not listed here falls back to its in-class default, so the copy starts without a
// direction, a sector object or a running routine. The roll cooldown still left is carried over,
// while the aiming one starts at 0.
RoleLocomotion::RoleLocomotion(RoleController& owner, const RoleLocomotion& other)
    : basicSpeed(other.basicSpeed),
      moveSpeedInfluence(other.moveSpeedInfluence),
      attackingMoveSpeedInfluence(other.attackingMoveSpeedInfluence),
      standingColliderSizeY(other.standingColliderSizeY),
      squattingColliderSizeY(other.squattingColliderSizeY),
      rollCooldownTimer(other.rollCooldownTimer),
      rollCooldown(other.rollCooldown),
      rollSpeed(other.rollSpeed),
      aimingCoolDown(other.aimingCoolDown),
      aimingDuration(other.aimingDuration),
      role(&owner) {}

// The attacking share is added once, however many of the three weapon flags are set. With the
// defaults, an attacking role gets -0.5 and a dead one that is still attacking gets -1.0, which
// brings RealMoveSpeed to 0.
float RoleLocomotion::RealMoveSpeedInfluence() const {
    const RoleWeaponHandling& weapon = role->weaponHandling;
    float influence = moveSpeedInfluence;
    if (weapon.isAttacking || weapon.isRunShotDelay || weapon.isLoadingBullet)
        influence += attackingMoveSpeedInfluence;
    if (role->IsDead()) influence -= 0.5f;
    return influence;
}

// A roll ignores every influence and buff. Otherwise the factors multiply: basicSpeed 2.0 with
// only the attacking influence of -0.5 gives 1.0.
float RoleLocomotion::RealMoveSpeed() const {
    if (isRolling) return rollSpeed;
    RoleProperty* roleProperty = role->roleProperty;
    float buff = roleProperty ? roleProperty->RealBuffBasicMoveSpeed() : 0.0f;
    float speed = basicSpeed * (1.0f + fitnessAreaBasicMoveSpeedInfluence) * (1.0f + buff) *
                  (1.0f + RealMoveSpeedInfluence());
    // Influences that sum below -1 would turn the product negative and walk the role against its
    // direction.
    return speed < 0.0f ? 0.0f : speed;
}

// The standing bonus depends on isMoving, which is why MoveStep redraws the sector when a walk
// starts or stops.
float RoleLocomotion::RealAttackRange() const {
    RoleProperty* roleProperty = role->roleProperty;
    if (!roleProperty) return 0.0f;
    return roleProperty->attackRange + (isMoving ? 0.0f : roleProperty->standingExtraAttackRange);
}

// 3 degrees is the floor and also the answer without a RoleProperty. Crouching takes off 10: a sum
// of 20 becomes 10, while a sum of 8 would become -2 and is raised to 3.
float RoleLocomotion::RealScatteringAngle() const {
    RoleProperty* roleProperty = role->roleProperty;
    if (!roleProperty) return 3.0f;
    float angle = roleProperty->scatteringAngle + roleProperty->RealBuffScatteringAngle() +
                  (isMoving ? 0.0f : roleProperty->standingExtraScatteringAngle) -
                  (isSquatting ? 10.0f : 0.0f);
    return std::max(angle, 3.0f);
}

// The order matters: the direction is settled first, then isMoving, because the crouch, the
// animator values, the facing and the speed all read one of the two. The position changes last,
// and the sector is redrawn only when isMoving flips.
void RoleLocomotion::MoveStep(float dt) {
    RoleAnimationBinding& animation = role->animationBinding;
    bool wasMoving = isMoving;
    // This clears the stored direction itself, so a role held here stands still afterwards until
    // movingDir is set again.
    if (role->timedActions.isDizzied || isBanMove || isAiming) movingDir = {};
    // The limit is on the squared length, so a direction shorter than 0.00001 counts as standing.
    isMoving = movingDir.SqrMagnitude() >= 1e-10f;
    if (isMoving && isSquatting) StopSquat();
    animation.SetAnimBool(animation.animatorParameters.isMoving, isMoving);
    animation.SetAnimFloat(animation.animatorParameters.moveSpeedInfluence, RealMoveSpeedInfluence());
    TryTurnForward();
    if (isMoving) {
        // movingDir is not normalised here, so its length scales the speed: at speed 2 and dt
        // 0.02, a length of 1 moves 0.04 units and a length of 0.5 moves 0.02.
        Vector2 step = movingDir * (RealMoveSpeed() * dt);
        Vector3 p = role->transform()->position();
        role->transform()->SetPosition({p.x + step.x, p.y + step.y, p.z});
    }
    if (isMoving != wasMoving) {
        RedrawSector();
        SyncSkeletonMotion();
    }
}

// The roll cooldown holds still while a roll runs. A timer may end slightly below zero, which the
// start checks treat as ready.
void RoleLocomotion::CountDownCooldowns(float dt) {
    if (!isRolling && rollCooldownTimer > 0.0f) rollCooldownTimer -= dt;
    if (aimingCoolDownTimer > 0.0f) aimingCoolDownTimer -= dt;
}

void RoleLocomotion::SyncSkeletonMotion() {
    role->animationBinding.SyncSkeletonMotion(isRolling, isMoving);
}

void RoleLocomotion::TryTurnForward() {
    RoleAnimationBinding& animation = role->animationBinding;
    float x = movingDir.x;
    if (!isFixedForward && x != 0.0f) TurnLeftOrRight(x < 0.0f);
    // Purely vertical movement counts as the same direction. The flag turns false when the role
    // moves against its facing, for instance when isFixedForward keeps it from turning.
    bool isSame = x == 0.0f || (currentForwardLeft == (x < 0.0f));
    animation.SetAnimBool(animation.animatorParameters.isSameForward, isSame);
}

// Without a skeleton the method returns before currentForwardLeft changes, so the stored facing
// stays in step with the drawn one. The indicator is mirrored along with the skeleton.
void RoleLocomotion::TurnLeftOrRight(bool isLeft) {
    engine::SkeletonRenderer* skeletonRenderer = role->skeletonRenderer;
    if (!skeletonRenderer || !skeletonRenderer->GetSkeleton()) {
        engine::Log::Error("Skeleton component is not assigned!");
        return;
    }
    currentForwardLeft = isLeft;
    skeletonRenderer->GetSkeleton()->scaleX = isLeft ? -1.0f : 1.0f;
    if (attackRangeIndicator)
        attackRangeIndicator->transform()->SetLocalScale({isLeft ? -1.0f : 1.0f, 1.0f, 1.0f});
}

// Only a capsule is resized; a role with another shape crouches without a change of collider.
void RoleLocomotion::SetColliderHeight(float height) {
    engine::Collider2D* collider2D = role->collider2D;
    if (collider2D && collider2D->shape == engine::ShapeKind::Capsule) collider2D->SetHeight(height);
}

// isSquatting has to be set before the redraw, since RealScatteringAngle reads it to narrow the
// sector.
void RoleLocomotion::Squat() {
    RoleAnimationBinding& animation = role->animationBinding;
    isSquatting = true;
    SetColliderHeight(squattingColliderSizeY);
    animation.SetAnimTrigger(animation.animatorParameters.squat);
    RedrawSector();
}

void RoleLocomotion::StopSquat() {
    RoleAnimationBinding& animation = role->animationBinding;
    isSquatting = false;
    SetColliderHeight(standingColliderSizeY);
    animation.SetAnimTrigger(animation.animatorParameters.idle);
    RedrawSector();
}

void RoleLocomotion::SquatOrStopSquat() {
    if (isSquatting)
        StopSquat();
    else
        Squat();
}

// The checks for death, dizziness and the roll ban exist only here; ForceRoll skips them but still
// respects a running roll and the cooldown.
void RoleLocomotion::Roll() {
    RoleProperty* roleProperty = role->roleProperty;
    if (role->IsDead() || role->timedActions.isDizzied || (roleProperty && roleProperty->RealIsBanRoll()) ||
        isRolling || rollCooldownTimer > 0.0f)
        return;
    ForceRoll();
}

void RoleLocomotion::ForceRoll() {
    if (isRolling || rollCooldownTimer > 0.0f) return;
    role->Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::aiming, RoleState::loadBullet,
                       RoleState::recover, RoleState::repair, RoleState::rescue, RoleState::throwing});
    // Drops the old handle and resets the roll state before the new routine takes over
    // rollRoutine.
    StopRollRoutine();
    rollRoutine = role->StartRoutine(RollRoutine());
}

// Sets the full cooldown even when the roll was cut short, and turns the collider back on.
void RoleLocomotion::StopRollRoutine() {
    RoleAnimationBinding& animation = role->animationBinding;
    role->StopRoutine(rollRoutine);
    rollRoutine = {};
    if (role->collider2D) role->collider2D->SetEnabled(true);
    isRolling = false;
    animation.SetAnimBool(animation.animatorParameters.isRolling, false);
    SyncSkeletonMotion();
    rollCooldownTimer = rollCooldown;
}

engine::Routine RoleLocomotion::RollRoutine() {
    RoleAnimationBinding& animation = role->animationBinding;
    role->weaponHandling.StopAttack();
    // From here RealMoveSpeed returns rollSpeed. The routine moves nothing itself: MoveStep
    // carries the role along movingDir, so a roll without a direction stays in place.
    isRolling = true;
    animation.SetAnimTrigger(animation.animatorParameters.roll);
    animation.SetAnimBool(animation.animatorParameters.isRolling, true);
    SyncSkeletonMotion();
    RoleWorld* map = FindPort<RoleWorld>(*role);
    role->PlaySound(map && map->IsIndoor() ? "fangun_vorlak" : "shiwaifangun_vorlak");
    // The count starts at one step because the first wait comes before the loop. With a step of
    // 0.02 that makes 1 + 24 waits, or 0.5 seconds; the epsilon keeps accumulated float rounding
    // from adding another.
    float rollTime = StepTime();
    co_await engine::WaitFixedStep();
    while (rollTime < 0.5f - kTimeEpsilon) {
        rollTime += StepTime();
        co_await engine::WaitFixedStep();
    }
    // The natural end resets the flag, the animator and the cooldown just as StopRollRoutine does,
    // so a change to one path usually belongs in the other too.
    isRolling = false;
    animation.SetAnimBool(animation.animatorParameters.isRolling, false);
    SyncSkeletonMotion();
    rollCooldownTimer = rollCooldown;
}

void RoleLocomotion::StartAimingOrStopAiming() {
    if (isAiming)
        StopAiming();
    else
        StartAiming();
}

void RoleLocomotion::StartAiming() {
    RoleProperty* roleProperty = role->roleProperty;
    if (role->IsDead() || role->timedActions.isDizzied || isAiming ||
        (roleProperty && roleProperty->RealIsBanAim()) || aimingCoolDownTimer > 0.0f)
        return;
    // Unlike a roll, aiming leaves attacking and loading alone.
    role->Interrupted({RoleState::recover, RoleState::repair, RoleState::rescue});
    // Clears the previous routine handle and turns the sector back to 0 before a new aim begins.
    StopAiming();
    aimingRoutine = role->StartRoutine(AimingRoutine());
}

// The cooldown runs from the start of the aim, not its end: with the defaults of 10 and 3 seconds,
// about 7 remain once the aim is over. While isAiming is set, MoveStep keeps the role standing.
engine::Routine RoleLocomotion::AimingRoutine() {
    isAiming = true;
    aimingCoolDownTimer = aimingCoolDown;
    aimingTimer = aimingDuration;
    bool isFirst = true;
    while (true) {
        // The first pass only counts time, so the sector begins to follow a target one physics
        // step later.
        if (!isFirst) ChooseAimTargetAndTurn();
        isFirst = false;
        if (aimingTimer > kTimeEpsilon) {
            aimingTimer -= StepTime();
            co_await engine::WaitFixedStep();
        } else {
            // This also resets the angle chosen just above to 0.
            StopAiming();
            co_return;
        }
    }
}

// If auto-aim is running as well, its next step turns the sector towards a target again.
void RoleLocomotion::StopAiming() {
    role->StopRoutine(aimingRoutine);
    isAiming = false;
    aimingTimer = 0.0f;
    SetSectorRotation(0.0f);
}

void RoleLocomotion::StartAutoAiming() {
    isAutoAiming = true;
    // The old loop must stop before its handle is overwritten, or two loops would turn the sector
    // and one could no longer be reached.
    role->StopRoutine(autoAimingRoutine);
    autoAimingRoutine = role->StartRoutine(AutoAimingRoutine());
}

void RoleLocomotion::StopAutoAiming() {
    isAutoAiming = false;
    role->StopRoutine(autoAimingRoutine);
    SetSectorRotation(0.0f);
}

// The loop has no end of its own; StopAutoAiming or a restart stops it through the handle.
engine::Routine RoleLocomotion::AutoAimingRoutine() {
    co_await engine::WaitFixedStep();
    while (true) {
        ChooseAimTargetAndTurn();
        co_await engine::WaitFixedStep();
    }
}

// Returns the sector's turn in degrees towards the nearest opposing role within 22.5 degrees of
// the facing direction, or 0 when there is none. Sorting comes before the cone test, so a near
// role outside the cone is passed over for a farther one inside it.
float RoleLocomotion::ChooseAimTurn() const {
    RoleWorld* battle = FindPort<RoleWorld>(*role);
    if (!battle) return 0.0f;
    Vector3 me = role->transform()->position();
    struct Candidate {
        float distance;
        Vector3 delta;
    };
    std::vector<Candidate> ahead;
    for (engine::GameObject* other : battle->GetAllOpposingCampsRoles(role->gameObject())) {
        if (!other) continue;
        Vector3 delta = other->transform()->position() - me;
        // Roles behind are dropped. One exactly above or below passes here but fails the cone test
        // at 90 degrees.
        if (currentForwardLeft ? delta.x > 0.0f : delta.x < 0.0f) continue;
        ahead.push_back({delta.Magnitude(), delta});
    }
    // A stable sort keeps the order of the source list for equal distances, so the choice does not
    // flicker between them.
    std::stable_sort(ahead.begin(), ahead.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    Vector2 forward{currentForwardLeft ? -1.0f : 1.0f, 0.0f};
    for (const Candidate& c : ahead) {
        Vector2 dir =
            c.distance <= 1e-5f ? Vector2{} : Vector2{c.delta.x / c.distance, c.delta.y / c.distance};
        // The distance includes z, so dir can be shorter than 1 and has to be divided by its own
        // length for a true cosine.
        float length = dir.Magnitude();
        if (length > 0.0f) {
            // Rounding can push the cosine just past 1, where acos would return NaN.
            float cosine = std::clamp((dir.x * forward.x + dir.y * forward.y) / length, -1.0f, 1.0f);
            if (std::acos(cosine) * 180.0f / kPi > 22.5f + 1e-4f) continue;
        }
        float a = std::atan2(dir.y, dir.x) * 180.0f / kPi;
        // Facing left, the angle is taken relative to 180 degrees: a target at (-1, 0.2) has an
        // angle of about 168.7 and gives -11.3, while one at (1, 0.2) facing right gives 11.3.
        return currentForwardLeft ? a - 180.0f : a;
    }
    return 0.0f;
}

void RoleLocomotion::ChooseAimTargetAndTurn() {
    SetSectorRotation(ChooseAimTurn());
}

// The mesh is looked up on the indicator's first child only, so the order of the children matters.
ISectorMesh* RoleLocomotion::Sector() const {
    if (!attackRangeIndicator) return nullptr;
    const auto& children = attackRangeIndicator->transform()->Children();
    return children.empty() ? nullptr
                            : RoleActionStep::FindInterface<ISectorMesh>(children.front()->gameObject());
}

void RoleLocomotion::SetSectorRotation(float rotZ) {
    // Stored first, so the field holds the wanted angle even when there is no indicator to turn.
    setcorRotZ = rotZ;
    try {
        if (!attackRangeIndicator) return;
        const auto& children = attackRangeIndicator->transform()->Children();
        if (!children.empty()) children.front()->SetRotation(rotZ);
    } catch (const std::exception& e) {
        // A failure is logged and swallowed here, so it does not break off the aiming routine that
        // asked for the turn.
        engine::Log::Error(std::string("SetSectorRotation: ") + e.what());
    }
}

void RoleLocomotion::UpdateSectorIndicator(float radius, float angle) {
    ISectorMesh* sector = Sector();
    if (!sector) return;
    sector->radius = DataConfigManager::GetViewRange(radius);
    sector->angle = angle;
    sector->UpdateView();
}

// Reads the current range and angle, so call it after isMoving or isSquatting has changed, not
// before.
void RoleLocomotion::RedrawSector() {
    UpdateSectorIndicator(RealAttackRange(), RealScatteringAngle());
}

// dir is the way the attack travels: one moving right (x above 0) meets the front of a role facing
// left. With x at 0 the hit is never frontal.
bool RoleLocomotion::IsHitedByFrontalAttack(Vector3 dir) const {
    return (dir.x > 0.0f && currentForwardLeft) || (dir.x < 0.0f && !currentForwardLeft);
}
