/*
 * Ties the role's named animator parameters to the controller in use and writes their values.
 * Resolve has to run first: until then each id is -1 and the setters drop the write silently. In
 * the setters the id is only a presence check, because the animator is still given the parameter's
 * name.
 */
#include "Role/RoleAnimatorParameters.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

void RoleAnimatorParameters::Resolve(const engine::Animator& animator) {
    const auto& controller = animator.Controller();
    // A parameter takes effect only if it is listed here. One added to the struct but left out of
    // this array keeps id -1, so its writes are skipped and no error is logged.
    RoleAnimatorParameter* all[] = {&idle,
                                    &squat,
                                    &roll,
                                    &doAttack,
                                    &doAttackDirectly,
                                    &forceExitRunShotDelay,
                                    &pullBolt,
                                    &recover,
                                    &repair,
                                    &rescue,
                                    &prepareThrow,
                                    &throwOut,
                                    &dizzy,
                                    &dead,
                                    &deadEntirely,
                                    &isMoving,
                                    &isSameForward,
                                    &isRolling,
                                    &isRunShotDelay,
                                    &isAttacking,
                                    &isLoadingBullet,
                                    &isRecovering,
                                    &isRepairing,
                                    &isRescuing,
                                    &isThrowing,
                                    &isDizzied,
                                    &moveSpeedInfluence};
    for (RoleAnimatorParameter* p : all) {
        // Without a controller the id goes back to -1, so a second Resolve cannot leave ids from
        // an earlier controller behind.
        p->id = controller ? controller->FindParameter(p->name) : -1;
        // A missing controller is not reported, but a controller that lacks a name logs one error
        // for that name and the loop goes on. A rig without "PullBolt", for example, still gets
        // its other parameters.
        if (controller && p->id < 0)
            engine::Log::Error("角色动画控制器缺少参数 " + std::string(p->name) + " (" + controller->name +
                               ")");
    }
    // The layers are asked of the animator itself, outside the controller check, and an absent
    // layer is not logged here.
    bodyLayer = animator.GetLayerIndex("身体层");
    handsLayer = animator.GetLayerIndex("手部层");
}

// A null animator is accepted and does nothing, so callers need no check of their own; the other
// setters keep the same rule.
void RoleAnimatorParameters::SetTrigger(engine::Animator* animator, const RoleAnimatorParameter& parameter) {
    if (animator && parameter.id >= 0) animator->SetTrigger(parameter.name);
}

void RoleAnimatorParameters::ResetTrigger(engine::Animator* animator,
                                          const RoleAnimatorParameter& parameter) {
    if (animator && parameter.id >= 0) animator->ResetTrigger(parameter.name);
}

void RoleAnimatorParameters::SetBool(engine::Animator* animator, const RoleAnimatorParameter& parameter,
                                     bool value) {
    if (animator && parameter.id >= 0) animator->SetBool(parameter.name, value);
}

void RoleAnimatorParameters::SetFloat(engine::Animator* animator, const RoleAnimatorParameter& parameter,
                                      float value) {
    if (animator && parameter.id >= 0) animator->SetFloat(parameter.name, value);
}
