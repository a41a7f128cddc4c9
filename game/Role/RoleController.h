// The action machine of every role. The controller owns the role's found parts, runs its physics
// step, keeps the cancel table between actions, and answers every action by name; each job lives in
// a part of its own:
//   locomotion        walking, facing, crouch, roll, aim and the attack-range sector (RoleLocomotion)
//   weaponHandling    firing, melee and reload (RoleWeaponHandling)
//   timedActions      heal, repair, rescue and stun (RoleTimedActions)
//   throwing          throws and their landing (RoleThrowing)
//   animationBinding  the animator's parameters, override clips and the skeleton pose (RoleAnimationBinding)
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "DataConfig/HumanBodyPart.h"
#include "DataConfig/PropConfig.h"
#include "Role/RoleAnimationBinding.h"
#include "Role/RoleLocomotion.h"
#include "Role/RoleState.h"
#include "Role/RoleThrowing.h"
#include "Role/RoleTimedActions.h"
#include "Role/RoleWeaponHandling.h"
#include "Services/AssetManager.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AnimationClip;
class AudioSource;
class Collider2D;
class GameObject;
class SkeletonRenderer;
}  // namespace engine
class RoleProperty;
class SkeletonController;
class WeaponPropertyData;

class RoleController : public engine::ComponentOf<RoleController> {
  public:
    RoleController();
    // Found parts and the override set are the copy's own, made when it wakes.
    RoleController(const RoleController& other);
    RoleController& operator=(const RoleController&) = delete;

    // Found when the component wakes.
    engine::Animator* animator = nullptr;
    engine::SkeletonRenderer* skeletonRenderer = nullptr;
    SkeletonController* skeletonController = nullptr;
    RoleProperty* roleProperty = nullptr;
    engine::Collider2D* collider2D = nullptr;

    RoleLocomotion locomotion;
    RoleWeaponHandling weaponHandling;
    RoleTimedActions timedActions;
    RoleThrowing throwing;
    RoleAnimationBinding animationBinding;

    static constexpr float kCompleteGraceSeconds = RoleTimedActions::kCompleteGraceSeconds;
    static constexpr float kRecoverDuration = RoleTimedActions::kRecoverDuration;
    static constexpr float kRepairDuration = RoleTimedActions::kRepairDuration;
    static constexpr float kRescueDuration = RoleTimedActions::kRescueDuration;
    static constexpr float kThrowHeight = RoleThrowing::kThrowHeight;
    static constexpr float kThrowDuration = RoleThrowing::kThrowDuration;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // What the role's control sets each step: the walk direction (length up to 1) and the fire input.
    void SetMovingDir(engine::Vector2 dir) { locomotion.movingDir = dir; }
    void SetInputAttack(bool isLeft, bool isRight);
    void StopInputAttack() { SetInputAttack(false, false); }
    // The training room's fitness area speeds the role up while it stands in it.
    void SetFitnessAreaBasicMoveSpeedInfluence(float influence);
    // Template value: the rig whose clips the role plays.
    void SetRoleAnimationType(RoleAnimationType type) { animationBinding.roleAnimationType = type; }

    // Derived values.
    float RealMoveSpeedInfluence() const { return locomotion.RealMoveSpeedInfluence(); }
    float RealMoveSpeed() const { return locomotion.RealMoveSpeed(); }
    float RealAttackRange() const { return locomotion.RealAttackRange(); }
    float RealScatteringAngle() const { return locomotion.RealScatteringAngle(); }
    bool IsDead() const;
    bool IsDeadEntirely() const;
    bool IsWeaponMelee() const { return weaponHandling.IsWeaponMelee(); }

    // One physics step of the role (FixedUpdate runs it with the step time).
    void PhysicsStep(float dt);
    void TryTurnForward() { locomotion.TryTurnForward(); }
    void TurnLeftOrRight(bool isLeft) { locomotion.TurnLeftOrRight(isLeft); }
    void Squat() { locomotion.Squat(); }
    void StopSquat() { locomotion.StopSquat(); }
    void SquatOrStopSquat() { locomotion.SquatOrStopSquat(); }
    void Roll() { locomotion.Roll(); }
    void ForceRoll() { locomotion.ForceRoll(); }
    void StopRollRoutine() { locomotion.StopRollRoutine(); }
    void StartAimingOrStopAiming() { locomotion.StartAimingOrStopAiming(); }
    void StartAiming() { locomotion.StartAiming(); }
    void StopAiming() { locomotion.StopAiming(); }
    void StartAutoAiming() { locomotion.StartAutoAiming(); }
    void StopAutoAiming() { locomotion.StopAutoAiming(); }
    // The aim turn toward the nearest opposing role within 22.5 degrees ahead; 0 without one.
    float ChooseAimTurn() const { return locomotion.ChooseAimTurn(); }
    void UpdateSectorIndicator(float radius, float angle) { locomotion.UpdateSectorIndicator(radius, angle); }
    void SetSectorRotation(float rotZ) { locomotion.SetSectorRotation(rotZ); }
    void Interrupted(std::initializer_list<RoleState> interruptedStates);
    void ResetStatus();
    bool IsHitedByFrontalAttack(engine::Vector3 dir) const { return locomotion.IsHitedByFrontalAttack(dir); }

    // Firing, melee, reload.
    void CheckAttack() { weaponHandling.CheckAttack(); }
    void AttackLeftForward() { weaponHandling.AttackLeftForward(); }
    void AttackRightForward() { weaponHandling.AttackRightForward(); }
    void StopAttack() { weaponHandling.StopAttack(); }
    void StartAttackRoutine() { weaponHandling.StartAttackRoutine(); }
    void StopAttackRoutine() { weaponHandling.StopAttackRoutine(); }
    void OneShotComplete() { weaponHandling.OneShotComplete(); }
    void StartCloseAttack() { weaponHandling.StartCloseAttack(); }
    void StopCloseAttack() { weaponHandling.StopCloseAttack(); }
    void StartCloseAttackRoutine() { weaponHandling.StartCloseAttackRoutine(); }
    void StopCloseAttackRoutine() { weaponHandling.StopCloseAttackRoutine(); }
    void StartLoadBullet() { weaponHandling.StartLoadBullet(); }
    void StopLoadBullet() { weaponHandling.StopLoadBullet(); }
    // Per-pellet damage: ceil(attack / pellets / 0.75).
    static int PelletDamage(int attack, int pelletCount) {
        return RoleWeaponHandling::PelletDamage(attack, pelletCount);
    }
    // The body part of one roll r in [0, 1].
    static HumanBodyPart RollBodyPart(float r, float headShotRate, float limbsHitRate) {
        return RoleWeaponHandling::RollBodyPart(r, headShotRate, limbsHitRate);
    }

    // Heal, repair, rescue, stun, death, revive.
    void StartRecover() { timedActions.StartRecover(); }
    void StopRecoverRoutine() { timedActions.StopRecoverRoutine(); }
    void OnCompleteRecover() { timedActions.OnCompleteRecover(); }
    void StartRepair() { timedActions.StartRepair(); }
    void StopRepairRoutine() { timedActions.StopRepairRoutine(); }
    void OnCompleteRepair() { timedActions.OnCompleteRepair(); }
    void StartRescue(engine::GameObject* target) { timedActions.StartRescue(target); }
    // A stop that does not complete the rescue releases the target.
    void StopRescueRoutine(bool isCompleted = false) { timedActions.StopRescueRoutine(isCompleted); }
    void OnCompleteRescue() { timedActions.OnCompleteRescue(); }
    void AccecptingRescue();
    void PauseRescue();
    void CompleteAcceptingRescue();
    void StartDizzy(float duration) { timedActions.StartDizzy(duration); }
    void StopDizzy() { timedActions.StopDizzy(); }
    void Dead();
    void DeadEntirely();
    void Relife();

    // Throwing: wind-up, the throw clip, release at its "OnThrowOut" event, the landing.
    void StartThrowAmmunition(engine::Vector3 targetPos, AmmunitionType newAmmunitionType) {
        throwing.StartThrowAmmunition(targetPos, newAmmunitionType);
    }
    void PrepareThrow() { throwing.PrepareThrow(); }
    void OnCompletePrepareThrow() { throwing.OnCompletePrepareThrow(); }
    void Throw() { throwing.Throw(); }
    void OnThrowOut() { throwing.OnThrowOut(); }
    void OnCompleteThrow() { throwing.OnCompleteThrow(); }
    void StopThrow() { throwing.StopThrow(); }
    void AmmunitionDrop(AmmunitionType droppedType, engine::Vector3 dropPos) {
        throwing.AmmunitionDrop(droppedType, dropPos);
    }

    // Animation clips.
    void SetNormalAnimation() { animationBinding.SetNormalAnimation(); }
    void SetDeadAnimation() { animationBinding.SetDeadAnimation(); }
    void SetWeaponTypeAnimation(const WeaponPropertyData& weaponPropertyData) {
        animationBinding.SetWeaponTypeAnimation(weaponPropertyData);
    }
    std::shared_ptr<engine::AnimationClip> GetAnimationClipFromAnimationController(
        std::string_view clipName) const {
        return animationBinding.GetAnimationClipFromAnimationController(clipName);
    }
    // Length of the clip now in a placeholder; 0 when it has none.
    float PlaceholderClipLength(std::string_view placeholder) const {
        return animationBinding.PlaceholderClipLength(placeholder);
    }
    std::shared_ptr<engine::AnimationClip> GetAnimationClipByNameFromAnimator(
        std::string_view clipName) const {
        return animationBinding.GetAnimationClipByNameFromAnimator(clipName);
    }
    void ForcePlayAnimation(std::string_view animationName, int layerIndex, float normalizedTime) {
        animationBinding.ForcePlayAnimation(animationName, layerIndex, normalizedTime);
    }

    // What dump-state shows as the role's action.
    std::string CurrentActionName() const;

    // The role's sounds: an effect by name, optionally kept so that stopping the action stops it.
    void PlaySound(std::string_view name, engine::Ref<engine::AudioSource>* kept = nullptr);
    void StopKeptSound(engine::Ref<engine::AudioSource>& kept, std::string_view name);
};
