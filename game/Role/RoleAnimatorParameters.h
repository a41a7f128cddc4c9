// The role controller's animator parameters and layers, resolved once when its controller is set,
// so the per-step writes never look a name up.
#pragma once

#include <string_view>

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

struct RoleAnimatorParameter {
    const char* name;
    int id = -1;  // -1: the controller lacks it (logged when resolved)
};

struct RoleAnimatorParameters {
    RoleAnimatorParameter idle{"Idle"}, squat{"Squat"}, roll{"Roll"}, doAttack{"DoAttack"},
        doAttackDirectly{"DoAttackDirectly"}, forceExitRunShotDelay{"ForceExitRunShotDelay"},
        pullBolt{"PullBolt"}, recover{"Recover"}, repair{"Repair"}, rescue{"Rescue"},
        prepareThrow{"PrepareThrow"}, throwOut{"Throw"}, dizzy{"Dizzy"}, dead{"Dead"},
        deadEntirely{"DeadEntirely"};
    RoleAnimatorParameter isMoving{"IsMoving"}, isSameForward{"IsSameForward"}, isRolling{"IsRolling"},
        isRunShotDelay{"IsRunShotDelay"}, isAttacking{"IsAttacking"}, isLoadingBullet{"IsLoadingBullet"},
        isRecovering{"IsRecovering"}, isRepairing{"IsRepairing"}, isRescuing{"IsRescuing"},
        isThrowing{"IsThrowing"}, isDizzied{"IsDizzied"};
    RoleAnimatorParameter moveSpeedInfluence{"MoveSpeedInfluence"};
    int bodyLayer = -1;   // "身体层"
    int handsLayer = -1;  // "手部层"

    // Fills the ids from the animator's controller; an unknown name is an error that names it.
    void Resolve(const engine::Animator& animator);

    // The only places that write the animator; switching to id-based writes is an edit here.
    static void SetTrigger(engine::Animator* animator, const RoleAnimatorParameter& parameter);
    static void ResetTrigger(engine::Animator* animator, const RoleAnimatorParameter& parameter);
    static void SetBool(engine::Animator* animator, const RoleAnimatorParameter& parameter, bool value);
    static void SetFloat(engine::Animator* animator, const RoleAnimatorParameter& parameter, float value);
};
