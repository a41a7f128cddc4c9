// Heal, repair, rescue and stun of one role.
#include "Role/RoleTimedActions.h"

#include "Role/RoleActionStep.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Skeleton/SkeletonController.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using RoleActionStep::kTimeEpsilon;
using RoleActionStep::StepTime;

// The parameter is the flag of the action about to start, so only a repeat of the same action is
// refused. A different timed action passes this check and is then cancelled by the caller's
// Interrupted list.
bool RoleTimedActions::CanStartTimedAction(bool isDoing) const {
    return !(role->IsDead() || isDizzied || role->locomotion.isRolling || isDoing);
}

// Also runs when the action was not under way, since each Start calls its Stop first, so every
// step here has to work on an idle role.
void RoleTimedActions::EndTimedAction(bool& isDoing, const RoleAnimatorParameter& flag,
                                      engine::Ref<engine::AudioSource>& sound, std::string_view soundName,
                                      float secondHideDelay) {
    isDoing = false;
    role->animationBinding.SetAnimBool(flag, false);
    // Heal, repair and rescue share this one waiting bar, which is why ending any of them clears
    // it.
    if (RoleProperty* roleProperty = role->roleProperty)
        roleProperty->maxWaitingTime = roleProperty->residueWaitingTime = 0.0f;
    role->StopKeptSound(sound, soundName);
    // The prop is hidden twice, after 0.03 s and again after the caller's delay of 0.05 or 0.06 s.
    // Neither handle is kept, so a new action does not cancel them.
    role->StartRoutine(WaitThenHideProp(0.03f));
    role->StartRoutine(WaitThenHideProp(secondHideDelay));
}

// Needs a RoleProperty. With a physics step of 0.02 s, a duration of 3 s takes about 150 steps,
// and the grace of 0.5 s adds about 25 more.
engine::Routine RoleTimedActions::WaitOutTimedAction(float duration) {
    RoleProperty* roleProperty = role->roleProperty;
    float timer = duration;
    roleProperty->maxWaitingTime = roleProperty->residueWaitingTime = duration;
    co_await engine::WaitFixedStep();
    while (true) {
        timer -= StepTime();
        roleProperty->residueWaitingTime = timer;
        // Repeated float subtraction can leave a tiny positive rest instead of zero; the epsilon
        // keeps that from costing an extra step.
        if (timer <= kTimeEpsilon) break;
        co_await engine::WaitFixedStep();
    }
    // Only the remaining time is zeroed, while the maximum stays until EndTimedAction, so the role
    // still counts as waiting at the end of its bar during the grace.
    roleProperty->residueWaitingTime = 0.0f;
    // The clip's event completes the action; a clip that never reaches it must not hold the role.
    for (float waited = 0.0f; waited < kCompleteGraceSeconds - kTimeEpsilon; waited += StepTime())
        co_await engine::WaitFixedStep();
}

void RoleTimedActions::StartRecover() {
    if (!CanStartTimedAction(isRecovering)) return;
    role->Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::loadBullet, RoleState::repair,
                       RoleState::rescue});
    // Stops before starting, because the stop clears the flag, bar and handle's routine; in the
    // reverse order it would cancel the heal just begun.
    StopRecoverRoutine();
    recoverRoutine = role->StartRoutine(RecoverRoutine());
}

engine::Routine RoleTimedActions::RecoverRoutine() {
    RoleAnimationBinding& animation = role->animationBinding;
    isRecovering = true;
    animation.SetAnimTrigger(animation.animatorParameters.recover);
    animation.SetAnimBool(animation.animatorParameters.isRecovering, true);
    role->PlaySound("daxue_vorlak", &playRecoverAudioSource);
    co_await WaitOutTimedAction(kRecoverDuration);
    // Reached only when the grace ran out, as a completion by the clip's event stops this routine
    // first.
    if (isRecovering) OnCompleteRecover();
}

void RoleTimedActions::OnCompleteRecover() {
    if (!isRecovering) return;  // completed or cancelled already: nothing is spent twice
    // The action is ended before the world applies the heal, so a second completion raised from
    // inside DoRecover would return at the guard above.
    StopRecoverRoutine();
    if (RoleWorld* game = FindPort<RoleWorld>(*role)) game->DoRecover(role->gameObject());
}

void RoleTimedActions::StopRecoverRoutine() {
    role->StopRoutine(recoverRoutine);
    EndTimedAction(isRecovering, role->animationBinding.animatorParameters.isRecovering,
                   playRecoverAudioSource, "daxue_vorlak", 0.05f);
}

void RoleTimedActions::StartRepair() {
    if (!CanStartTimedAction(isRepairing)) return;
    role->Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::loadBullet, RoleState::recover,
                       RoleState::repair, RoleState::rescue});
    StopRepairRoutine();
    repairRoutine = role->StartRoutine(RepairRoutine());
}

engine::Routine RoleTimedActions::RepairRoutine() {
    RoleAnimationBinding& animation = role->animationBinding;
    isRepairing = true;
    animation.SetAnimTrigger(animation.animatorParameters.repair);
    animation.SetAnimBool(animation.animatorParameters.isRepairing, true);
    // This prop is taken away again by the delayed HideProp that EndTimedAction schedules.
    if (role->skeletonController)
        role->skeletonController->SetHeroSkeletonSlot(HeroSkeletonSlotType::backplate, "role/backplate");
    role->PlaySound("xiujia_vorlak", &playRepairAudioSource);
    co_await WaitOutTimedAction(kRepairDuration);
    // The clip's event never came, so the repair completes here. Whichever of this and
    // OnCompleteRepair runs first clears isRepairing, and DoRepair is called once.
    if (isRepairing) {
        // The routine stops its own handle and still has DoRepair to call, so that stop must not
        // take effect before the routine next suspends or ends.
        StopRepairRoutine();
        if (RoleWorld* game = FindPort<RoleWorld>(*role)) game->DoRepair(role->gameObject());
    }
}

void RoleTimedActions::OnCompleteRepair() {
    if (!isRepairing) return;
    engine::Log::Info("OnCompleteRepair");
    StopRepairRoutine();
    if (RoleWorld* game = FindPort<RoleWorld>(*role)) game->DoRepair(role->gameObject());
}

void RoleTimedActions::StopRepairRoutine() {
    role->StopRoutine(repairRoutine);
    EndTimedAction(isRepairing, role->animationBinding.animatorParameters.isRepairing, playRepairAudioSource,
                   "xiujia_vorlak", 0.05f);
}

void RoleTimedActions::StartRescue(engine::GameObject* target) {
    rescueTarget = target;
    if (!CanStartTimedAction(isRescuing)) return;
    role->Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::loadBullet, RoleState::recover,
                       RoleState::repair, RoleState::rescue});
    // The guard has shown that no rescue is running, so this only resets state and does not reach
    // PauseResuce for the new target.
    StopRescueRoutine(false);
    rescueRoutine = role->StartRoutine(RescueRoutine());
}

// Counts its own bar instead of using WaitOutTimedAction, because the target has to be checked
// again after each step.
engine::Routine RoleTimedActions::RescueRoutine() {
    RoleAnimationBinding& animation = role->animationBinding;
    RoleProperty* roleProperty = role->roleProperty;
    // Announces the rescue to the world; an unfinished rescue is answered by PauseResuce in
    // StopRescueRoutine.
    if (RoleWorld* battle = FindPort<RoleWorld>(*role)) battle->TryToRescue(rescueTarget.Get());
    // The rescuer crouches for the whole action; StopRescueRoutine restores the standing height on
    // every way out.
    role->locomotion.SetColliderHeight(role->locomotion.squattingColliderSizeY);
    isRescuing = true;
    animation.SetAnimTrigger(animation.animatorParameters.rescue);
    animation.SetAnimBool(animation.animatorParameters.isRescuing, true);
    role->PlaySound("jiuyuan_vorlak", &playRescueAudioSource);
    float timer = kRescueDuration;
    roleProperty->maxWaitingTime = roleProperty->residueWaitingTime = kRescueDuration;
    while (timer > kTimeEpsilon) {
        co_await engine::WaitFixedStep();
        timer -= StepTime();
        roleProperty->residueWaitingTime = timer;
        engine::GameObject* target = rescueTarget.Get();
        RoleProperty* targetProperty = target ? target->GetComponent<RoleProperty>() : nullptr;
        // Downed means no HP but some collapse HP. With maxHp 100, currentHp 0 and collapse HP 40
        // of 100 the rescue goes on; at collapse HP 0 the target is dead, and at currentHp 20 it
        // is already up, so both end it.
        bool isStillDowned = targetProperty && !targetProperty->IsDeadEntirely() &&
                             (targetProperty->maxHp < 1 || targetProperty->currentHp < 1);
        if (!target || !target->activeInHierarchy() || !isStillDowned) {
            StopRescueRoutine(false);  // releases the target
            co_return;
        }
    }
    roleProperty->residueWaitingTime = 0.0f;
    for (float waited = 0.0f; waited < kCompleteGraceSeconds - kTimeEpsilon; waited += StepTime())
        co_await engine::WaitFixedStep();
    if (isRescuing) OnCompleteRescue();
}

void RoleTimedActions::OnCompleteRescue() {
    if (!isRescuing) return;
    engine::Log::Info("OnCompleteRescue");
    // The target is read before the stop, so the world gets the one this rescue was for. Passing
    // true keeps the stop from reporting a pause.
    engine::GameObject* target = rescueTarget.Get();
    StopRescueRoutine(true);
    if (RoleWorld* battle = FindPort<RoleWorld>(*role)) battle->CompleteResuce(role->gameObject(), target);
}

void RoleTimedActions::StopRescueRoutine(bool isCompleted) {
    // Copied first because EndTimedAction clears isRescuing through its reference parameter; read
    // afterwards, it would be false and the target would never be released.
    bool wasRescuing = isRescuing;
    role->StopRoutine(rescueRoutine);
    EndTimedAction(isRescuing, role->animationBinding.animatorParameters.isRescuing, playRescueAudioSource,
                   "jiuyuan_vorlak", 0.06f);
    role->locomotion.SetColliderHeight(role->locomotion.standingColliderSizeY);
    // A rescue that ends without completing never leaves the target unable to move.
    if (wasRescuing && !isCompleted && rescueTarget)
        if (RoleWorld* battle = FindPort<RoleWorld>(*role)) battle->PauseResuce(rescueTarget.Get());
}

engine::Routine RoleTimedActions::WaitThenHideProp(float waitTime) {
    co_await engine::WaitSeconds(waitTime);
    SkeletonController* skeletonController = role->skeletonController;
    if (!skeletonController) co_return;
    // The weapon is looked up after the wait, so one equipped in the meantime is the one shown.
    RoleProperty* roleProperty = role->roleProperty;
    if (roleProperty && roleProperty->weaponPropertyData)
        skeletonController->SetWeaponSkeleton(*roleProperty->weaponPropertyData);
    skeletonController->HideProp();
}

void RoleTimedActions::StartDizzy(float duration) {
    // A new stun replaces the old one instead of adding to it: with 1 s left, a stun of 3 s lasts
    // 3 s from now.
    StopDizzy();
    // Unlike a heal or repair, a stun also breaks off aiming and a throw.
    role->Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::aiming, RoleState::loadBullet,
                       RoleState::recover, RoleState::repair, RoleState::rescue, RoleState::throwing});
    isDizzied = true;
    // Set before the routine starts, because DizzyRoutine takes its length from this field.
    dizzyTimer = duration;
    dizzyRoutine = role->StartRoutine(DizzyRoutine());
}

engine::Routine RoleTimedActions::DizzyRoutine() {
    RoleAnimationBinding& animation = role->animationBinding;
    animation.SetAnimBool(animation.animatorParameters.isDizzied, true);
    animation.SetAnimTrigger(animation.animatorParameters.dizzy);
    // The time is checked before any wait, so a duration of zero or less ends the stun at once.
    while (dizzyTimer > kTimeEpsilon) {
        dizzyTimer -= StepTime();
        co_await engine::WaitFixedStep();
    }
    StopDizzy();
}

// DizzyRoutine calls this on itself as its last act, so stopping the routine comes after the flag,
// timer and animation are reset.
void RoleTimedActions::StopDizzy() {
    isDizzied = false;
    dizzyTimer = 0.0f;
    role->animationBinding.SetAnimBool(role->animationBinding.animatorParameters.isDizzied, false);
    role->StopRoutine(dizzyRoutine);
}
