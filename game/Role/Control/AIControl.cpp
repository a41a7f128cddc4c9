/*
 * Steers a computer-controlled role: it picks a target, decides what to do and turns that into
 * movement, fire, reload, rescue and repair orders. FixedUpdate drives PhysicsStep, which calls
 * Decide at intervals; Decide chooses a state and EnterState performs its entry action. A walk
 * begins in StartAutoPath, gets its points from the Seeker through OnPathAnswer, and is followed
 * step by step in AutoPath. Longer actions run as routines that hold isNormalBehavior false, which
 * keeps Decide from interrupting them. Goals come from the current target, the barriers listed by
 * RoleWorld and the box given by minX, maxX, minY and maxY.
 */
#include "Role/Control/AIControl.h"

#include <algorithm>
#include <cmath>

#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/Seeker.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

float PlaneDistance(Vector3 a, Vector3 b) {
    return Vector2::Distance(a.XY(), b.XY());
}

bool IsUsable(const GameObject* role) {
    return role && role->activeInHierarchy();
}

// SearchingContainer treats these two ids as battle rewards and the others as ordinary containers;
// each group has its own "already searched" flag in RoleWorld.
bool IsLootBox(int containerConfigId) {
    return containerConfigId == 18 || containerConfigId == 19;
}

// Shortens long offsets to length 1 and leaves short ones alone: (3, 4) becomes (0.6, 0.8), while
// (0.3, 0) stays. A zero offset therefore passes through without a division by zero.
Vector2 ClampedToOne(Vector3 offset) {
    float length = offset.Magnitude();
    Vector2 dir = offset.XY();
    return length > 1.0f ? dir / length : dir;
}

}  // namespace

// ---- lifecycle and the physics step ----

void AIControl::Awake() {
    roleController = GetComponent<RoleController>();
    roleProperty = GetComponent<RoleProperty>();
    seeker = GetComponent<engine::Seeker>();
}

void AIControl::FixedUpdate() {
    PhysicsStep(engine::Time::fixedDeltaTime());
}

engine::Seeker* AIControl::Agent() const {
    return seeker;
}

Vector3 AIControl::Position() const {
    return transform()->position();
}

void AIControl::PhysicsStep(float dt) {
    // Kept for FollowUpMove, which is reached through EnterState and has no step length of its
    // own.
    stepSeconds = dt;
    if (!roleController || !roleProperty) return;
    // A dead boss walks or rolls off the map, and the rest of the step still runs for it. Entering
    // the state in each step is harmless, because EnterState starts the leave routine only on the
    // first entry. Other types are reset and skip the step.
    if (roleProperty->IsDead()) {
        if (aiType == AIType::boss1) {
            EnterState(AIControlState::rollToDisappearPoint);
        } else if (aiType == AIType::boss0) {
            EnterState(AIControlState::moveToDisappearPoint);
        } else {
            ResetWhileDowned();
            return;
        }
    }
    // The old value is tested, so a decision comes one step after the interval is reached: with an
    // interval of 0.05 and steps of 0.02 the tests see 0, 0.02, 0.04 and 0.06, and the fourth
    // decides. While a routine holds isNormalBehavior false the timer stays full, so the target is
    // refreshed each step and Decide runs in the first step after the flag returns.
    float t = behaviorTimer;
    if (t < behaviorInterval) behaviorTimer += dt;
    if (!IsUsable(currentTarget.Get())) GetCurrentTarget();
    if (t >= behaviorInterval) {
        GetCurrentTarget();
        if (isNormalBehavior) {
            behaviorTimer = 0.0f;
            Decide();
        }
    }
    if (isAutoPathing) AutoPath(autoPathingTargetPos, dt);
    // A walk to cover that ended short of it, or is taking too long, reloads where it is rather than
    // asking for the same path again with an empty clip.
    if (aiControlState == AIControlState::moveToBarrier) {
        moveToBarrierTimer += dt;
        bool isDone = isPathArrived || moveToBarrierTimer >= kGiveUpSeconds;
        if (isDone && roleProperty->bulletCount < roleProperty->clipCapacity)
            EnterState(AIControlState::standingLoadBullet);
    }
    if (flashBombHitTimer > 0.0f) flashBombHitTimer -= dt;
}

// Goes down a list of priorities and takes the first that fits. Without a target these are rescue,
// health, armor, searching and wandering. With one they are the rescue of a covered ally, a boss's
// lost armor, an empty clip, attack, a throw and finally an approach.
void AIControl::Decide() {
    RoleProperty& p = *roleProperty;
    RoleWorld* game = FindPort<RoleWorld>(*this);
    auto chooseRescue = [this] {
        GameObject* ally = needResuceTeammate.Get();
        // Within 1.5 units the rescue starts at once; farther away the AI walks to the ally first,
        // and a later decision checks the distance again.
        bool isClose = ally && PlaneDistance(ally->transform()->position(), Position()) < 1.5f;
        EnterState(isClose ? AIControlState::rescueTeammate : AIControlState::moveToTeammate);
    };
    GameObject* target = currentTarget.Get();
    if (!target) {
        // Without a RoleWorld all three flags read true, which rules out both kinds of search and
        // leaves wandering.
        bool isSearchingNow = !game || game->IsTeammateSearchingContainer();
        bool isSearchedContainer = !game || game->IsTeammateSearchedContainer();
        bool isSearchedReward = !game || game->IsTeammateSearchedBattleReward();
        if (IsExistTeammateNeedResuce()) {
            engine::Log::Info("需要拯救队友");
            chooseRescue();
        } else if (p.currentHp < p.maxHp) {
            EnterState(AIControlState::recover);
        } else if (p.currentArmor < p.maxArmor) {
            EnterState(AIControlState::repair);
        } else if (aiType == AIType::teammate && !isSearchingNow && !isSearchedContainer) {
            // Ordinary containers are for the teammate type only, and only while no search is
            // going on. The reward branch below is open to the other types as well.
            EnterState(AIControlState::searchingContainer);
        } else if (!isSearchedReward) {
            EnterState(AIControlState::searchingContainer);
        } else {
            RandomMove();
        }
        return;
    }
    if (aiType == AIType::teammate && IsExistTeammateNeedResuce()) {
        RoleWorld* roster = FindPort<RoleWorld>(*this);
        // During a fight an ally is rescued only when it lies behind a barrier; otherwise the
        // fight goes on.
        if (roster && roster->IsRoleBehindAnyBarrier(needResuceTeammate.Get())) {
            chooseRescue();
            return;
        }
    }
    bool isBoss = aiType == AIType::boss0 || aiType == AIType::boss1;
    if (isBoss && p.currentArmor <= 0) {
        // The boss's roll to cover ends in the repair state. From then on a repair that is no
        // longer running is started again until there is armor.
        if (aiControlState == AIControlState::repair) {
            if (!roleController->timedActions.isRepairing) EnterState(AIControlState::repair);
        } else {
            EnterState(AIControlState::rollToBarrier);
        }
        return;
    }
    // For as long as the flash lasts, the target counts as unseen: no automatic aiming and no
    // attack state, though reloading, throwing and moving remain possible.
    bool isSeeing = flashBombHitTimer <= 0.0f;
    if (IsTargetInCloseAttackRange(target) && isSeeing)
        roleController->StartAutoAiming();
    else
        roleController->StopAutoAiming();
    if (p.bulletCount <= 0) {
        RoleWorld* map = FindPort<RoleWorld>(*this);
        bool hasBarrier = map && !map->BarrierList().empty();
        EnterState(hasBarrier ? AIControlState::moveToBarrier : AIControlState::movingLoadBullet);
    } else if (IsTargetInSector(target) && isSeeing) {
        switch (aiType) {
            case AIType::teammate:
                EnterState(AIControlState::randomMoveAttack);
                break;
            case AIType::机枪兵:
                EnterState(AIControlState::standingAttack);
                break;
            default:
                EnterState(AIControlState::followUpAttack);
                break;
        }
    } else if (ammunitionType != AmmunitionType::none && engine::Random::Value() < 0.3f) {
        ThrowAmmunition();
    } else if (aiType == AIType::boss1) {
        EnterState(AIControlState::rollAndMoveToFollowUpPos);
    } else if (aiType == AIType::boss0) {
        EnterState(AIControlState::moveToFollowUpPos);
    } else {
        RandomMove();
    }
}

// ---- states and their entry actions ----

void AIControl::EnterState(AIControlState newState) {
    // The entry action below also runs when the state is entered again, which is how repeated
    // decisions refresh goals and fire. Only a real change first stops movement, fire and path;
    // that must come before the action, since the action may start a new path.
    AIControlState old = aiControlState;
    if (newState != old) {
        aiControlState = newState;
        if (roleController) {
            roleController->SetMovingDir({});
            roleController->StopInputAttack();
        }
        StopAutoPath();
        // Reset only on a real change, so repeated decisions for the same walk do not push back
        // its time limit in PhysicsStep.
        if (newState == AIControlState::moveToBarrier) moveToBarrierTimer = 0.0f;
    }
    if (!roleController || !roleProperty) return;
    RoleController& c = *roleController;
    switch (aiControlState) {
        case AIControlState::idle:
        case AIControlState::avoidingAmmunition:
            break;
        case AIControlState::moveToBarrier:
            MoveToBarrier();
            break;
        case AIControlState::rollToBarrier:
            // Starts on the second entry: the first decision only switches to this state and halts
            // the boss, and the next one finds it already here and starts the routine.
            if (old == AIControlState::rollToBarrier) RollToBarrier();
            break;
        case AIControlState::standingLoadBullet:
            c.StartLoadBullet();
            break;
        case AIControlState::movingLoadBullet:
            // The reload is started first because RandomMove enters another state itself, so
            // movingLoadBullet is already left when this case ends.
            if (roleProperty->bulletCount < roleProperty->clipCapacity) c.StartLoadBullet();
            RandomMove();
            break;
        case AIControlState::randomMoveAttack:
            FireTowardTarget();
            StartAutoPath(GetRandomMoveTargetPos());
            break;
        case AIControlState::followUpAttack:
            FireTowardTarget();
            StartAutoPath(GetFollowUpTargetPos());
            break;
        case AIControlState::standingAttack:
            FireTowardTarget();
            // An earlier timer still running would set isNormalBehavior back to true before the
            // new 2 seconds are over, so it is stopped first.
            StopRoutine(standingAttackRoutine);
            standingAttackRoutine = StartRoutine(StandingAttackTimer(2.0f));
            break;
        case AIControlState::closeAtack:
            StartAutoPath(GetClosePos());
            c.StartCloseAttack();
            break;
        case AIControlState::moveToFollowUpPos:
            FollowUpMove();
            break;
        case AIControlState::rollAndMoveToFollowUpPos:
            // Rolls once on entry; entering again only renews the walk.
            if (old != AIControlState::rollAndMoveToFollowUpPos) {
                c.SetMovingDir(ClampedToOne(GetFollowUpTargetPos() - Position()));
                c.Roll();
            }
            FollowUpMove();
            break;
        case AIControlState::moveToTeammate:
            if (GameObject* ally = needResuceTeammate.Get())
                StartAutoPath(ally->transform()->position() - Vector3{0.0f, 0.2f, 0.0f});
            break;
        case AIControlState::rescueTeammate:
            if (GameObject* ally = needResuceTeammate.Get()) c.StartRescue(ally);
            break;
        case AIControlState::recover:
            c.StartRecover();
            break;
        case AIControlState::repair:
            c.StartRepair();
            break;
        case AIControlState::searchingContainer:
            SearchingContainer();
            break;
        case AIControlState::rollToDisappearPoint:
            // PhysicsStep enters this state in every step of a dead boss. Without the test each
            // step would restart the leave routine, and its count of motionless time would never
            // add up.
            if (old != AIControlState::rollToDisappearPoint) RollToDisappearPoint();
            break;
        case AIControlState::moveToDisappearPoint:
            if (old != AIControlState::moveToDisappearPoint) MoveToDisappearPoint();
            break;
    }
}

void AIControl::FireTowardTarget() {
    GameObject* target = currentTarget.Get();
    if (!target || !roleController) return;
    float tx = target->transform()->position().x;
    float x = Position().x;
    // Exactly one of the two flags is true; a target at the same x counts with the first.
    roleController->SetInputAttack(tx <= x, tx > x);
}

void AIControl::MoveToBarrier() {
    // Already in cover, the AI reloads unless the clip is full; with a full clip it stays put.
    if (!IsCurrentInNearestBarrierStandingRange(1.0f, 0.5f)) {
        StartAutoPath(GetNearestBarrierStandingPos());
    } else if (roleProperty->bulletCount < roleProperty->clipCapacity) {
        EnterState(AIControlState::standingLoadBullet);
    }
}

void AIControl::FollowUpMove() {
    Vector3 goal = GetFollowUpTargetPos();
    // Comes before StartAutoPath, which marks the current path invalid. When the state is entered
    // again with a valid path, this call can still steer along it in the current step.
    AutoPath(goal, stepSeconds);
    StartAutoPath(goal);
}

void AIControl::RandomMove() {
    if (aiType == AIType::盾兵) {
        EnterState(AIControlState::moveToFollowUpPos);
        return;
    }
    // One draw decides between approach and cover: with a possibility of 0.7, a draw of 0.5
    // approaches and 0.8 goes to a barrier. 盾兵 skips the draw and approaches.
    float r = engine::Random::Value();
    EnterState(r < moveToFollowUpPosPossibility ? AIControlState::moveToFollowUpPos
                                                : AIControlState::moveToBarrier);
}

void AIControl::StopScriptedRoutines() {
    StopAllRoutines();
    standingAttackRoutine = rollToBarrierRoutine = leaveRoutine = avoidingAmmunitionRoutine = {};
}

void AIControl::ResetStatus() {
    flashBombHitTimer = 0.0f;
    // A routine stopped midway does not reach the line that restores this flag, so it is restored
    // here; otherwise Decide would stay off.
    isNormalBehavior = true;
    if (roleController) roleController->StopInputAttack();
    ammunitionType = AmmunitionType::none;
    ClearAllTarget();
    StopScriptedRoutines();
    EnterState(AIControlState::idle);
}

// Like ResetStatus, but the targets stay: a rescued AI fights the same roles again. Only the current
// target goes.
void AIControl::ResetWhileDowned() {
    // Copied first, because ResetStatus empties targetList through ClearAllTarget.
    auto kept = targetList;
    ResetStatus();
    targetList = std::move(kept);
    currentTarget = {};
}

// ---- targets, ranges and positions ----

void AIControl::AddTarget(GameObject* role) {
    if (!role) return;
    for (const auto& t : targetList)
        if (t.Get() == role) return;
    targetList.emplace_back(role);
}

void AIControl::ClearAllTarget() {
    targetList.clear();
    currentTarget = {};
}

void AIControl::ClearAllInVaildTarget() {
    std::erase_if(targetList, [](const engine::Ref<GameObject>& t) {
        GameObject* role = t.Get();
        if (!IsUsable(role)) return true;
        auto* property = role->GetComponent<RoleProperty>();
        // Only roles that are entirely dead are dropped. A downed role that can still be rescued
        // stays a target, and so does one without a RoleProperty.
        return property && property->IsDeadEntirely();
    });
}

// Takes the nearest target inside the attack sector, and the nearest of all only when the sector
// is empty. A role at distance 8 in the sector thus wins over one at distance 3 outside it. On
// equal distance the earlier one in the list stays.
GameObject* AIControl::GetCurrentTarget() {
    ClearAllInVaildTarget();
    currentTarget = {};
    if (targetList.empty()) return nullptr;
    std::vector<GameObject*> candidates;
    for (const auto& t : targetList)
        if (IsTargetInSector(t.Get())) candidates.push_back(t.Get());
    if (candidates.empty())
        for (const auto& t : targetList) candidates.push_back(t.Get());
    Vector3 self = Position();
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (GameObject* c : candidates) {
        float d = PlaneDistance(c->transform()->position(), self);
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    currentTarget = engine::Ref<GameObject>(best);
    return best;
}

// Besides answering, it stores the ally in needResuceTeammate, which the rescue states read, so it
// must run before they are entered. It takes the first downed ally in the roster's order, not the
// nearest, and leaves the field empty when there is none.
bool AIControl::IsExistTeammateNeedResuce() {
    needResuceTeammate = {};
    teammateList.clear();
    RoleWorld* roster = FindPort<RoleWorld>(*this);
    if (!roster) return false;
    for (GameObject* role : roster->GetAllTeammate(gameObject())) teammateList.emplace_back(role);
    for (const auto& t : teammateList) {
        GameObject* role = t.Get();
        if (!IsUsable(role)) continue;
        auto* property = role->GetComponent<RoleProperty>();
        if (property && property->IsDead() && !property->IsDeadEntirely()) {
            needResuceTeammate = t;
            return true;
        }
    }
    return false;
}

float AIControl::GetFollowUpRadius() const {
    float range = roleProperty ? roleProperty->attackRange : 0.0f;
    // An attackRange of 40 gives 50 for a teammate and 32 for the others; a range of 20 gives the
    // others 25, since 16 is below their minimum.
    range = aiType == AIType::teammate ? std::max(range, 50.0f) : std::max(range * 0.8f, 25.0f);
    return DataConfigManager::GetViewRange(range);
}

bool AIControl::IsTargetInSector(GameObject* target) const {
    if (!target || !roleProperty) return false;
    Vector3 offset = target->transform()->position() - Position();
    if (offset.XY().Magnitude() > GetFollowUpRadius()) return false;
    Vector3 dir = offset.Normalized();
    // Handles a target with no sideways offset separately: one straight above or below in the same
    // plane has a dir.y of 1 or -1 and is refused.
    if (dir.x == 0.0f) return std::fabs(dir.y) < 0.3f;
    // The absolute value folds left and right together, so facing does not matter. The min keeps a
    // rounded value just above 1 out of acos, which would return NaN. With a scatteringAngle of
    // 60, a target 20 degrees off the horizontal is in and one at 40 is out.
    float degrees = std::acos(std::min(1.0f, std::fabs(dir.x))) * 180.0f / kPi;
    return degrees <= roleProperty->scatteringAngle * 0.5f;
}

bool AIControl::IsTargetInCloseAttackRange(GameObject* target) const {
    if (!target) return false;
    return PlaneDistance(target->transform()->position(), Position()) <=
           DataConfigManager::GetViewRange(8.0f);
}

Vector3 AIControl::ClampIntoBox(Vector3 point) const {
    // std::clamp requires each minimum to be no greater than its maximum, so the box must be set
    // up that way.
    return {std::clamp(point.x, minX, maxX), std::clamp(point.y, minY, maxY), point.z};
}

bool AIControl::IsTargetUsable() const {
    return IsUsable(currentTarget.Get());
}

Vector3 AIControl::GetFollowUpTargetPos() const {
    Vector3 self = Position();
    if (!IsTargetUsable()) return ClampIntoBox(self);
    Vector3 target = currentTarget->transform()->position();
    float d = (target - self).Normalized().x;
    float radius = GetFollowUpRadius();
    // Stays on the AI's own side of the target, one unit inside the follow-up radius. With the
    // target at x 10 and a radius of 4, an AI on the left goes to 7 and one on the right to 13.
    float x = d > 0.0f ? target.x + (1.0f - radius) : target.x + (radius - 1.0f);
    return ClampIntoBox({x, target.y, target.z});
}

Vector3 AIControl::GetRandomMoveTargetPos() const {
    if (aiType == AIType::盾兵) return GetFollowUpTargetPos();
    // Makes the same draw as RandomMove but returns a point instead of entering a state, so
    // randomMoveAttack keeps its state while it walks.
    float r = engine::Random::Value();
    return r < moveToFollowUpPosPossibility ? GetFollowUpTargetPos() : GetNearestBarrierStandingPos();
}

Vector3 AIControl::CoverStandingPoint(Vector3 barrier, float spriteHeight, float pivotY,
                                      bool isTargetLeftOrLevel) {
    // Stands on the side away from the target, which puts the barrier between them.
    float x = isTargetLeftOrLevel ? barrier.x + 1.5f : barrier.x - 1.5f;
    // The middle term goes from the sprite's pivot to its middle: with a height of 2 and a pivotY
    // of 0 it adds 1, and the final -1 brings y back to the barrier's own. With a pivotY of 0.5 it
    // adds nothing.
    float y = barrier.y + (0.5f - pivotY) * spriteHeight - 1.0f;
    return {x, y, barrier.z};
}

Vector3 AIControl::GetNearestBarrierStandingPos() const {
    Vector3 self = Position();
    RoleWorld* map = FindPort<RoleWorld>(*this);
    // Without a target, map or barrier the answer is the AI's own place, clamped. Inside the box
    // that counts as being in cover, so MoveToBarrier reloads on the spot and RollToBarrierRoutine
    // goes straight to repairing.
    if (!IsTargetUsable() || !map) return ClampIntoBox(self);
    GameObject* nearest = nullptr;
    float best = 1e9f;
    for (GameObject* barrier : map->BarrierList()) {
        if (!barrier) continue;
        float d = PlaneDistance(barrier->transform()->position(), self);
        if (d < best) {
            best = d;
            nearest = barrier;
        }
    }
    if (!nearest) return ClampIntoBox(self);
    BarrierSprite sprite = map->GetBarrierSprite(nearest);
    bool isTargetLeft = currentTarget->transform()->position().x <= self.x;
    return ClampIntoBox(
        CoverStandingPoint(nearest->transform()->position(), sprite.height, sprite.pivotY, isTargetLeft));
}

Vector3 AIControl::GetClosePos() const {
    if (!currentTarget.Get()) return ClampIntoBox(Position());
    Vector3 target = currentTarget->transform()->position();
    return ClampIntoBox({target.x + 1.0f, target.y, Position().z});
}

bool AIControl::IsCurrentInNearestBarrierStandingRange(float distance, float height) const {
    Vector3 point = GetNearestBarrierStandingPos();
    Vector3 self = Position();
    return PlaneDistance(point, self) < distance && std::fabs(point.y - self.y) < height;
}

// ---- containers and throws ----

void AIControl::SearchingContainer() {
    RoleWorld* map = FindPort<RoleWorld>(*this);
    if (!map) return;
    RoleWorld* game = FindPort<RoleWorld>(*this);
    bool isSkippingContainers = game && game->IsTeammateSearchedContainer();
    bool isSkippingRewards = game && game->IsTeammateSearchedBattleReward();
    std::vector<MapContainer> left;
    for (const MapContainer& c : map->ContainerList()) {
        // Skips what has been searched and whichever group the team has finished. The nearest of
        // the rest is chosen by the container's position, but the walk goes to its searchPoint.
        if (!c.container || c.isSearched) continue;
        bool isReward = IsLootBox(c.containerConfigId);
        if ((isReward && isSkippingRewards) || (!isReward && isSkippingContainers)) continue;
        left.push_back(c);
    }
    if (left.empty()) return;
    Vector3 self = Position();
    std::stable_sort(left.begin(), left.end(), [&](const MapContainer& a, const MapContainer& b) {
        return PlaneDistance(a.container->transform()->position(), self) <
               PlaneDistance(b.container->transform()->position(), self);
    });
    StartAutoPath(left.front().searchPoint);
}

void AIControl::ThrowAmmunition() {
    GameObject* target = currentTarget.Get();
    if (ammunitionType == AmmunitionType::none || !target) return;
    if (RoleWorld* thrower = FindPort<RoleWorld>(*this))
        thrower->StartThrowAmmunition(gameObject(), target->transform()->position(), ammunitionType);
    // Cleared after one attempt, even when no RoleWorld was there to carry it out, so Decide does
    // not throw again until a new type is set.
    ammunitionType = AmmunitionType::none;
}

// ---- paths ----

void AIControl::StartAutoPath(Vector3 goal) {
    // Sets the goal that PhysicsStep passes to AutoPath in each step. The previous points stay in
    // pathPointList until the answer arrives, and isPathValid being false is what keeps AutoPath
    // from following them.
    autoPathingTargetPos = goal;
    lastTargetPos = goal;
    isAutoPathing = true;
    isPathArrived = false;
    GeneratePath(goal);
    isPathValid = false;
}

void AIControl::StopAutoPath() {
    // Leaves isPathArrived alone: AutoPath sets it right after this call when the end is reached,
    // and PhysicsStep needs it to tell an arrival from a walk that was broken off.
    isAutoPathing = false;
    if (roleController) roleController->SetMovingDir({});
    isPathValid = false;
    if (engine::Seeker* agent = Agent()) agent->CancelCurrentPathRequest();
}

void AIControl::GeneratePath(Vector3 goal) {
    currentPathPointIndex = 0;
    isPathValid = false;
    engine::Seeker* agent = Agent();
    if (!agent) return;
    ++pathRequestCount;
    // The callback keeps a plain pointer to this component, which must still exist when the answer
    // comes.
    agent->StartPath(Position(), goal, [this](const engine::PathResult& result) { OnPathAnswer(result); });
}

void AIControl::OnPathAnswer(const engine::PathResult& result) {
    if (!result.isError && !result.points.empty()) {
        pathPointList = result.points;
        pathGenerateTimer = pathGenerateInterval;
        isPathValid = true;
    } else {
        // After a failed or empty answer the path stays invalid, so the next AutoPath call asks
        // again once no request is pending.
        pathPointList.clear();
        isPathValid = false;
    }
}

bool AIControl::IsPathRequestPending() const {
    engine::Seeker* agent = Agent();
    return agent && !agent->IsDone();
}

void AIControl::AutoPath(Vector3 goal, float dt) {
    pathGenerateTimer -= dt;
    // One request at a time: a frame may hold two physics steps before the answer comes.
    if (!isPathValid || pathPointList.empty()) {
        if (!IsPathRequestPending()) GeneratePath(goal);
        return;
    }
    if (pathGenerateTimer <= 0.0f) {
        // A new path is worth asking for only when the goal has moved more than 0.5 since the last
        // request. The stored goal of a running walk equals lastTargetPos, so in practice this
        // concerns FollowUpMove, whose goal moves with the target.
        if (PlaneDistance(goal, lastTargetPos) > 0.5f) {
            lastTargetPos = goal;
            GeneratePath(goal);
            return;
        }
        pathGenerateTimer = pathGenerateInterval;
    }
    int count = static_cast<int>(pathPointList.size());
    if (currentPathPointIndex >= count) {
        StopAutoPath();
        isPathArrived = true;
        return;
    }
    Vector3 self = Position();
    // A point counts as reached within 0.1, and at most one point is ticked off per step. Passing
    // the last one ends the walk and reports the arrival.
    if (PlaneDistance(self, pathPointList[currentPathPointIndex]) <= 0.1f) {
        if (++currentPathPointIndex >= count) {
            StopAutoPath();
            isPathArrived = true;
            return;
        }
    }
    Vector3 offset = pathPointList[currentPathPointIndex] - self;
    offset.z = 0.0f;  // path points lie in the plane
    float length = offset.Magnitude();
    // So close to the point a division by the length would be unreliable, so the previous
    // direction is kept for this step.
    if (length > 0.01f && roleController) roleController->SetMovingDir(offset.XY() / length);
}

// ---- scripted routines, flash and dodge ----

engine::Routine AIControl::StandingAttackTimer(float seconds) {
    // Keeps Decide off for the given time, so the role goes on firing from where it stands.
    isNormalBehavior = false;
    co_await engine::WaitSeconds(seconds);
    isNormalBehavior = true;
}

void AIControl::RollToBarrier() {
    StopRoutine(rollToBarrierRoutine);
    rollToBarrierRoutine = StartRoutine(RollToBarrierRoutine());
}

engine::Routine AIControl::RollToBarrierRoutine() {
    isNormalBehavior = false;
    Vector3 last = Position();
    float stillSeconds = 0.0f;
    // The standing point is worked out anew each frame because it depends on the target and on the
    // nearest barrier, both of which may change on the way.
    while (!IsCurrentInNearestBarrierStandingRange(0.01f, 0.05f)) {
        Vector3 offset = GetNearestBarrierStandingPos() - Position();
        roleController->SetMovingDir(ClampedToOne(offset));
        if (aiType == AIType::boss1 && offset.Magnitude() > 1.0f && !roleController->locomotion.isRolling)
            roleController->Roll();
        co_await engine::NextFrame();
        // A boss that cannot move (slowed to 0, or held) gives up and repairs where it is.
        if (IsStuckAfterFrame(last, stillSeconds)) break;
    }
    roleController->SetMovingDir({});
    while (roleController->locomotion.isRolling) co_await engine::NextFrame();
    // Comes after the roll has ended and before Decide is let in again, so the next decision
    // already finds the boss in the repair state.
    EnterState(AIControlState::repair);
    isNormalBehavior = true;
}

bool AIControl::IsStuckAfterFrame(Vector3& last, float& stillSeconds) const {
    Vector3 now = Position();
    // Counts motionless time in a row: any move of more than 0.0001 since the last frame starts it
    // from 0 again. The caller keeps both values between frames.
    stillSeconds = PlaneDistance(now, last) > 0.0001f ? 0.0f : stillSeconds + engine::Time::deltaTime();
    last = now;
    return stillSeconds >= kGiveUpSeconds;
}

void AIControl::RollToDisappearPoint() {
    StopRoutine(leaveRoutine);
    leaveRoutine = StartRoutine(LeaveRoutine(true));
}

void AIControl::MoveToDisappearPoint() {
    StopRoutine(leaveRoutine);
    leaveRoutine = StartRoutine(LeaveRoutine(false));
}

engine::Routine AIControl::LeaveRoutine(bool isRolling) {
    // This routine does not set the flag back, so Decide stays off until another method, such as
    // ResetStatus, turns it on.
    isNormalBehavior = false;
    Vector3 last = Position();
    float stillSeconds = 0.0f;
    while (Position().y > -15.0f) {
        roleController->SetMovingDir({0.0f, -1.0f});
        if (isRolling && !roleController->locomotion.isRolling) roleController->ForceRoll();
        co_await engine::NextFrame();
        // A boss that cannot walk off still leaves: it goes back to its pool from where it stands.
        if (IsStuckAfterFrame(last, stillSeconds)) break;
    }
    roleController->SetMovingDir({});
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->ReturnEnemy(gameObject());
}

void AIControl::OnHitByFlashBomb() {
    // For these 4 seconds Decide treats the target as unseen and OnAmmunitionWillDrop ignores
    // grenades. The idle state itself lasts only until the next decision.
    flashBombHitTimer = 4.0f;
    if (roleController) roleController->StopAttack();
    EnterState(AIControlState::idle);
}

Vector3 AIControl::FleePoint(Vector3 drop, Vector3 at, float safeDistance, float minX, float minY,
                             float maxY) {
    const float s = safeDistance;
    Vector3 diff = at - drop;
    float distance = diff.Magnitude();
    Vector3 u = distance <= 0.00001f ? Vector3{} : diff / distance;
    // The first choice lies straight away from the drop at the safe distance: with the drop at (0,
    // 0), the AI at (3, 4) and a distance of 10, it is (6, 8).
    Vector3 c = drop + u * s;
    Vector3 p;
    bool isCandidate = false;
    if (c.x < minX) {
        // Too far left, so it flees vertically, in line with the drop. It keeps the direction it
        // was already heading unless that crosses minY or maxY, in which case it turns to the
        // other side.
        p.x = drop.x;
        if (c.y < minY) {
            p.y = drop.y + s;
        } else if (c.y > maxY) {
            p.y = drop.y - s;
        } else if (c.y < at.y) {
            p.y = drop.y - s < minY ? drop.y + s : drop.y - s;
        } else {
            p.y = drop.y + s > maxY ? drop.y - s : drop.y + s;
        }
    } else {
        if (c.y < minY || c.y > maxY) {
            // Above or below the box, it flees sideways at the drop's height. In the example, a
            // maxY of 5 rules out (6, 8), and since 6 is not less than 3 the point becomes (10,
            // 0).
            p = {c.x < at.x ? drop.x - s : drop.x + s, drop.y, 0.0f};
        } else {
            p = c;
            isCandidate = true;
        }
        // The sideways point can itself fall beyond the left edge; then the right side is taken.
        if (p.x < minX) {
            p = {drop.x + s, drop.y, 0.0f};
            isCandidate = false;
        }
    }
    p.z = isCandidate ? c.z : drop.z;
    return p;
}

void AIControl::OnAmmunitionWillDrop(GameObject* grenade, Vector3 dropPoint) {
    if (flashBombHitTimer > 0.0f) return;
    if (Vector3::Distance(dropPoint, Position()) >= ammunitionSafeDistance) return;
    Vector3 flee = FleePoint(dropPoint, Position(), ammunitionSafeDistance, minX, minY, maxY);
    if (roleController) roleController->StopAttack();
    // Must come before StartAutoPath, because a change of state stops the running path and would
    // cancel the flight.
    EnterState(AIControlState::avoidingAmmunition);
    StartAutoPath(flee);
    // Ends the watch over an earlier grenade, so that its disappearance cannot hand control back
    // to Decide while this one is still a danger.
    StopRoutine(avoidingAmmunitionRoutine);
    isNormalBehavior = true;
    avoidingAmmunitionRoutine = StartRoutine(AvoidingAmmunition(engine::Ref<GameObject>(grenade)));
}

engine::Routine AIControl::AvoidingAmmunition(engine::Ref<GameObject> grenade) {
    isNormalBehavior = false;
    co_await engine::WaitFixedStep();
    while (true) {
        GameObject* target = currentTarget.Get();
        // Fires only after the flight path has ended, so the escape comes first.
        if (!isAutoPathing && IsUsable(target) && IsTargetInSector(target)) {
            bool isLeft = target->transform()->position().x < Position().x;
            roleController->SetInputAttack(isLeft, !isLeft);
        }
        // IsAlive is asked first, because a destroyed grenade must not be dereferenced. One that
        // is merely switched off also ends the watch.
        if (!grenade.IsAlive() || !grenade->activeInHierarchy()) {
            isNormalBehavior = true;
            co_return;
        }
        co_await engine::WaitFixedStep();
    }
}

void AIControl::StopAvoidingAmmunition() {
    StopRoutine(avoidingAmmunitionRoutine);
    avoidingAmmunitionRoutine = {};
    // The stopped routine can no longer restore the flag itself, so Decide is let in again here.
    isNormalBehavior = true;
}
