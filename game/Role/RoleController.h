// The action machine of every role: movement and facing each physics step, crouch, roll, aim and
// auto-aim, firing, melee and reload, heal, repair and rescue, stun, downed, dead and revive, and
// the role's animator through its parameters and its own override clips.
//
// Index of RoleController.cpp: lifecycle and the physics step; facing, crouch, roll, aim; the
// cancel table and reset; firing, melee, reload; heal, repair, rescue, stun, death, revive;
// throwing; animation clips, events and diagnostics.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DataConfig/HumanBodyPart.h"
#include "DataConfig/PropConfig.h"
#include "Role/RoleAnimatorParameters.h"
#include "Role/RoleState.h"
#include "Services/AssetManager.h"
#include "Skeleton/HeroSkeletonSlotType.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
class AnimationClip;
class AudioSource;
class Collider2D;
class GameObject;
class SkeletonRenderer;
}  // namespace engine
class RoleProperty;
class SkeletonController;
class WeaponPropertyData;
class ISectorMesh;

class RoleController : public engine::ComponentOf<RoleController> {
  public:
    RoleController() = default;
    // Found parts and the override set are the copy's own, made when it wakes.
    RoleController(const RoleController& other);

    // Found when the component wakes.
    engine::Animator* animator = nullptr;
    engine::SkeletonRenderer* skeletonRenderer = nullptr;
    SkeletonController* skeletonController = nullptr;
    RoleProperty* roleProperty = nullptr;
    engine::Collider2D* collider2D = nullptr;
    // Template values.
    RoleAnimationType roleAnimationType = RoleAnimationType::role0;
    std::shared_ptr<engine::AnimatorOverrideController> overrideController;
    RoleAnimatorParameters animatorParameters;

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
    // Firing and melee.
    bool isRunShotDelay = false;
    bool isAttacking = false;
    bool isInputAttackLeft = false;
    bool isInputAttackRight = false;
    HeroSkeletonSlotType shotBulletSlotType = HeroSkeletonSlotType::effect_0;
    engine::RoutineHandle attackRoutine;
    bool isCloseAttacking = false;
    engine::RoutineHandle closeAttackRoutine;
    float setcorRotZ = 0.0f;
    bool isLoadingBullet = false;
    engine::RoutineHandle loadBulletRoutine;
    // Heal, repair, rescue.
    engine::RoutineHandle recoverRoutine;
    bool isRecovering = false;
    engine::Ref<engine::AudioSource> playRecoverAudioSource;
    engine::RoutineHandle repairRoutine;
    bool isRepairing = false;
    engine::Ref<engine::AudioSource> playRepairAudioSource;
    engine::RoutineHandle rescueRoutine;
    bool isRescuing = false;
    engine::Ref<engine::GameObject> rescueTarget;
    engine::Ref<engine::AudioSource> playRescueAudioSource;
    // Throwing.
    static constexpr float kThrowHeight = 5.0f;
    static constexpr float kThrowDuration = 0.5f;
    engine::Vector3 ammunitionDropPos;
    AmmunitionType ammunitionType = AmmunitionType::none;
    bool isThrowing = false;
    // Stun.
    bool isDizzied = false;
    float dizzyTimer = 0.0f;
    engine::RoutineHandle dizzyRoutine;

    // Heal, repair and rescue complete at their clip's event, or this long after their bar ran out
    // when the event never came.
    static constexpr float kCompleteGraceSeconds = 0.5f;
    static constexpr float kRecoverDuration = 3.0f;
    static constexpr float kRepairDuration = 3.0f;
    static constexpr float kRescueDuration = 4.833f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Derived values.
    float RealMoveSpeedInfluence() const;
    float RealMoveSpeed() const;
    float RealAttackRange() const;
    float RealScatteringAngle() const;
    bool IsDead() const;
    bool IsDeadEntirely() const;
    bool IsWeaponMelee() const;

    // One physics step of the role (FixedUpdate runs it with the step time).
    void PhysicsStep(float dt);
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
    // The aim turn toward the nearest opposing role within 22.5 degrees ahead; 0 without one.
    float ChooseAimTurn() const;
    void UpdateSectorIndicator(float radius, float angle);
    void SetSectorRotation(float rotZ);
    void Interrupted(std::initializer_list<RoleState> interruptedStates);
    void ResetStatus();
    bool IsHitedByFrontalAttack(engine::Vector3 dir) const;

    // Firing, melee, reload.
    void CheckAttack();
    void AttackLeftForward();
    void AttackRightForward();
    void StopAttack();
    void StartAttackRoutine();
    void StopAttackRoutine();
    void OneShotComplete();
    void StartCloseAttack();
    void StopCloseAttack();
    void StartCloseAttackRoutine();
    void StopCloseAttackRoutine();
    void StartLoadBullet();
    void StopLoadBullet();
    // Per-pellet damage: ceil(attack / pellets / 0.75).
    static int PelletDamage(int attack, int pelletCount);
    // The body part of one roll r in [0, 1].
    static HumanBodyPart RollBodyPart(float r, float headShotRate, float limbsHitRate);

    // Heal, repair, rescue, stun, death, revive.
    void StartRecover();
    void StopRecoverRoutine();
    void OnCompleteRecover();
    void StartRepair();
    void StopRepairRoutine();
    void OnCompleteRepair();
    void StartRescue(engine::GameObject* target);
    // A stop that does not complete the rescue releases the target.
    void StopRescueRoutine(bool isCompleted = false);
    void OnCompleteRescue();
    void AccecptingRescue();
    void PauseRescue();
    void CompleteAcceptingRescue();
    void StartDizzy(float duration);
    void StopDizzy();
    void Dead();
    void DeadEntirely();
    void Relife();

    // Throwing: wind-up, the throw clip, release at its "OnThrowOut" event, the landing.
    void StartThrowAmmunition(engine::Vector3 targetPos, AmmunitionType newAmmunitionType);
    void PrepareThrow();
    void OnCompletePrepareThrow();
    void Throw();
    void OnThrowOut();
    void OnCompleteThrow();
    void StopThrow();
    void AmmunitionDrop(AmmunitionType droppedType, engine::Vector3 dropPos);

    // Animation clips.
    void SetNormalAnimation();
    void SetDeadAnimation();
    void SetWeaponTypeAnimation(const WeaponPropertyData& weaponPropertyData);
    std::shared_ptr<engine::AnimationClip> GetAnimationClipFromAnimationController(
        std::string_view clipName) const;
    // Length of the clip now in a placeholder; 0 when it has none.
    float PlaceholderClipLength(std::string_view placeholder) const;
    std::shared_ptr<engine::AnimationClip> GetAnimationClipByNameFromAnimator(
        std::string_view clipName) const;
    void ForcePlayAnimation(std::string_view animationName, int layerIndex, float normalizedTime);

    // What dump-state shows as the role's action.
    std::string CurrentActionName() const;

  private:
    engine::Routine RollRoutine();
    engine::Routine AimingRoutine();
    engine::Routine AutoAimingRoutine();
    engine::Routine DoingAttack();
    engine::Routine CloseAttackRoutine();
    engine::Routine LoadBulletRoutine();
    engine::Routine RecoverRoutine();
    engine::Routine RepairRoutine();
    // Counts the role's waiting bar down over duration, then waits out the grace for the clip's
    // completing event.
    engine::Routine WaitOutTimedAction(float duration);
    engine::Routine RescueRoutine();
    engine::Routine DizzyRoutine();
    engine::Routine WaitThenHideProp(float waitTime);

    void BuildOverrideController();
    void SetOverride(std::string_view placeholder, std::string_view clipName);
    void OneGunShot();
    void MeleeStrike(float range, int damage);
    void SetAttackPlaybackSpeed(float interval);
    void RestoreLayersAndSpeed();
    void PlaySound(std::string_view name, engine::Ref<engine::AudioSource>* kept = nullptr);
    void StopKeptSound(engine::Ref<engine::AudioSource>& kept, std::string_view name);
    void SyncSkeletonMotion();
    void RedrawSector();
    ISectorMesh* Sector() const;
    void SetColliderHeight(float height);
    void ChooseAimTargetAndTurn();
    void SetAnimTrigger(const RoleAnimatorParameter& p);
    void SetAnimBool(const RoleAnimatorParameter& p, bool value);
};
