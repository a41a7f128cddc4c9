// The role controller: found parts and lifecycle, the physics step, the cancel table and reset,
// death and revive, being rescued, the role's sounds and what dump-state shows of it.
#include "Role/RoleController.h"

#include "Role/RoleActionStep.h"
#include "Role/RoleProperty.h"
#include "Services/AudioManager.h"
#include "Skeleton/SkeletonController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

RoleController::RoleController()
    : locomotion(*this),
      weaponHandling(*this),
      timedActions(*this),
      throwing(*this),
      animationBinding(*this) {}

// The parts are rebuilt around this controller, since a memberwise copy would leave them driving
// the source role. Only locomotion and animationBinding are given the source's part to take values
// from; the other parts start fresh, and the component pointers stay null until Awake.
RoleController::RoleController(const RoleController& other)
    : ComponentOf<RoleController>(other),
      locomotion(*this, other.locomotion),
      weaponHandling(*this),
      timedActions(*this),
      throwing(*this),
      animationBinding(*this, other.animationBinding) {}

void RoleController::Awake() {
    animator = GetComponent<engine::Animator>();
    skeletonRenderer = GetComponent<engine::SkeletonRenderer>();
    skeletonController = GetComponent<SkeletonController>();
    roleProperty = GetComponent<RoleProperty>();
    collider2D = GetComponent<engine::Collider2D>();
    // An indicator that is already assigned is kept; the search by name is only the fallback.
    if (!locomotion.attackRangeIndicator)
        locomotion.attackRangeIndicator = gameObject()->Find("AttackRangeIndicator");
    // The override controller is built before SetNormalAnimation picks the clips that go with it.
    animationBinding.BuildOverrideController();
    SetNormalAnimation();
    if (animator) {
        // Clip events drive the ends of actions. Each handler is registered under this controller
        // as owner, which lets OnDestroy remove them all with one call; they capture this and must
        // not outlive it.
        animator->AddEventHandler("OneShotComplete", this, [this] { OneShotComplete(); });
        animator->AddEventHandler("OnCompleteRecover", this, [this] { OnCompleteRecover(); });
        animator->AddEventHandler("OnCompleteRepair", this, [this] { OnCompleteRepair(); });
        animator->AddEventHandler("OnCompleteRescue", this, [this] { OnCompleteRescue(); });
        animator->AddEventHandler("OnCompletePrepareThrow", this, [this] { OnCompletePrepareThrow(); });
        animator->AddEventHandler("OnThrowOut", this, [this] { OnThrowOut(); });
        animator->AddEventHandler("OnCompleteThrow", this, [this] { OnCompleteThrow(); });
    }
}

// DeadEntirely switches the collider off, so a role that is enabled again gets it back here.
void RoleController::OnEnable() {
    if (collider2D) collider2D->SetEnabled(true);
    locomotion.isRolling = false;
}

void RoleController::OnDisable() {
    ResetStatus();
}

void RoleController::OnDestroy() {
    if (animator) animator->RemoveEventHandlers(this);
}

void RoleController::FixedUpdate() {
    PhysicsStep(RoleActionStep::StepTime());
}

// The input is held, not consumed: both flags stay as set until the next call, and StopInputAttack
// clears them by passing false twice.
void RoleController::SetInputAttack(bool isLeft, bool isRight) {
    weaponHandling.isInputAttackLeft = isLeft;
    weaponHandling.isInputAttackRight = isRight;
}

void RoleController::SetFitnessAreaBasicMoveSpeedInfluence(float influence) {
    locomotion.fitnessAreaBasicMoveSpeedInfluence = influence;
}

// A role without a RoleProperty counts as alive in both death queries.
bool RoleController::IsDead() const {
    return roleProperty && roleProperty->IsDead();
}
bool RoleController::IsDeadEntirely() const {
    return roleProperty && roleProperty->IsDeadEntirely();
}

void RoleController::PhysicsStep(float dt) {
    // Only final death stops the step. A role that is merely downed still goes through movement,
    // the attack check and the cooldowns.
    if (IsDeadEntirely()) return;
    locomotion.MoveStep(dt);
    // isMoving is read after MoveStep so that it reflects this step. Walking ends aiming, healing,
    // repairing and rescuing before the attack check runs, but leaves a reload or throw alone.
    if (locomotion.isMoving)
        Interrupted({RoleState::aiming, RoleState::recover, RoleState::repair, RoleState::rescue});
    weaponHandling.CheckAttack();
    // Cooldowns are counted down last, so CheckAttack above still sees the values from before this
    // step's dt is taken off.
    locomotion.CountDownCooldowns(dt);
}

// ---- the cancel table and reset ----

void RoleController::Interrupted(std::initializer_list<RoleState> interruptedStates) {
    // States are handled in the order the caller lists them. Each stop runs only while its
    // action's flag is set, so callers may list every action that could be running without
    // triggering stops for idle ones.
    for (RoleState state : interruptedStates) {
        switch (state) {
            case RoleState::attack:
                if (weaponHandling.isAttacking) weaponHandling.StopAttack();
                break;
            case RoleState::closeAttack:
                if (weaponHandling.isCloseAttacking) weaponHandling.StopCloseAttack();
                break;
            case RoleState::roll:
                if (locomotion.isRolling) locomotion.StopRollRoutine();
                break;
            case RoleState::aiming:
                if (locomotion.isAiming) locomotion.StopAiming();
                break;
            case RoleState::loadBullet:
                if (weaponHandling.isLoadingBullet) weaponHandling.StopLoadBullet();
                break;
            case RoleState::recover:
                if (timedActions.isRecovering) timedActions.StopRecoverRoutine();
                break;
            case RoleState::repair:
                if (timedActions.isRepairing) timedActions.StopRepairRoutine();
                break;
            case RoleState::rescue:
                // False marks the rescue as not completed, which releases the target.
                if (timedActions.isRescuing) timedActions.StopRescueRoutine(false);
                break;
            case RoleState::throwing:
                if (throwing.isThrowing) throwing.StopThrow();
                break;
            case RoleState::dizzy:
                if (timedActions.isDizzied) timedActions.StopDizzy();
                break;
            case RoleState::idle:
                break;
        }
    }
}

// Brings a role back to a neutral state, both on disable and on revival. The cancel list leaves
// out the roll because its flag is cleared directly above it, so StopRollRoutine is not called
// from here.
void RoleController::ResetStatus() {
    if (collider2D) collider2D->SetEnabled(true);
    locomotion.isBanMove = false;
    locomotion.isRolling = false;
    // Has to follow the clearing of isRolling, or the skeleton would be synced to a roll that is
    // over.
    locomotion.SyncSkeletonMotion();
    locomotion.StopAutoAiming();
    locomotion.rollCooldownTimer = 0.0f;
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::aiming, RoleState::loadBullet,
                 RoleState::recover, RoleState::repair, RoleState::rescue, RoleState::throwing,
                 RoleState::dizzy});
    // The normal clips are put back before the idle trigger fires, so idle does not start on clips
    // left by another state.
    SetNormalAnimation();
    animationBinding.SetAnimTrigger(animationBinding.animatorParameters.idle);
}

// ---- death, revive, being rescued ----

void RoleController::AccecptingRescue() {
    locomotion.isBanMove = true;
}
// Gives movement back without touching health, so a role whose rescue breaks off stays as downed
// as it was.
void RoleController::PauseRescue() {
    locomotion.isBanMove = false;
}

// Revives in place: health becomes 10 and the downed health is refilled to its maximum. Unlike
// Relife it does not run ResetStatus, so cooldowns and the collider are left as they are.
void RoleController::CompleteAcceptingRescue() {
    locomotion.isBanMove = false;
    if (roleProperty) {
        roleProperty->currentHp = 10;
        roleProperty->currentCollaspHp = roleProperty->maxCollaspHp;
    }
    SetNormalAnimation();
}

// Being downed leaves the collider enabled, so the role can still be hit; DeadEntirely is what
// turns it off.
void RoleController::Dead() {
    // A downed role cannot go on rescuing: its rescue ends too, and its target is released.
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::roll, RoleState::aiming,
                 RoleState::loadBullet, RoleState::recover, RoleState::repair, RoleState::rescue,
                 RoleState::throwing, RoleState::dizzy});
    animationBinding.SetAnimTrigger(animationBinding.animatorParameters.dead);
    PlaySound("siwang");
}

// Repeats the full cancel list because final death can also come to a role that has started
// something since it was downed. No sound is played here.
void RoleController::DeadEntirely() {
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::roll, RoleState::aiming,
                 RoleState::loadBullet, RoleState::recover, RoleState::repair, RoleState::rescue,
                 RoleState::throwing, RoleState::dizzy});
    animationBinding.SetAnimTrigger(animationBinding.animatorParameters.deadEntirely);
    if (collider2D) collider2D->SetEnabled(false);
}

void RoleController::Relife() {
    if (roleProperty) {
        roleProperty->currentHp = 10;
        roleProperty->currentCollaspHp = roleProperty->maxCollaspHp;
    }
    // ResetStatus also turns the collider back on, which a role revived after DeadEntirely needs.
    ResetStatus();
}

// ---- sounds and diagnostics ----

void RoleController::PlaySound(std::string_view name, engine::Ref<engine::AudioSource>* kept) {
    AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the kept reference is left untouched, so it may still hold an
    // earlier source.
    if (!audio) return;
    engine::AudioSource* source =
        audio->PlayEffect(engine::AudioClip::Load("Audios/其他/" + std::string(name)), 1.0f, 5);
    if (kept) *kept = source;
}

void RoleController::StopKeptSound(engine::Ref<engine::AudioSource>& kept, std::string_view name) {
    engine::AudioSource* source = kept.Get();
    if (!source || !source->isPlaying() || !source->clip) return;
    // The source may have been given another effect since it was kept, so it is stopped only if
    // its clip still equals the one loaded for this name. This relies on Load giving equal results
    // for the same path.
    if (source->clip == engine::AudioClip::Load("Audios/其他/" + std::string(name))) source->Stop();
}

// Flags can overlap, so the order of the tests decides: a role that is both aiming and reloading
// reports "aiming". The delay after a running shot counts as "attack". A downed role has no name
// of its own and reports "idle" when no action flag is set.
std::string RoleController::CurrentActionName() const {
    if (IsDeadEntirely()) return "deadEntirely";
    if (weaponHandling.isAttacking || weaponHandling.isRunShotDelay) return "attack";
    if (weaponHandling.isCloseAttacking) return "closeAttack";
    if (locomotion.isRolling) return "roll";
    if (locomotion.isAiming) return "aiming";
    if (weaponHandling.isLoadingBullet) return "loadBullet";
    if (timedActions.isRecovering) return "recover";
    if (timedActions.isRepairing) return "repair";
    if (timedActions.isRescuing) return "rescue";
    if (throwing.isThrowing) return "throwing";
    if (timedActions.isDizzied) return "dizzy";
    return "idle";
}
