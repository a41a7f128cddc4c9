// Override clips, animator parameters and the skeleton pose of one role.
#include "Role/RoleAnimationBinding.h"

#include <algorithm>

#include "Grid/WeaponPropertyData.h"
#include "Role/RoleController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Gives the role an override controller of its own, so clips set here do not change the one the
// animator held before. An existing override is not stacked: the new one takes the same base and
// copies its entries, which keeps clips that were already replaced.
void RoleAnimationBinding::BuildOverrideController() {
    engine::Animator* animator = role->animator;
    if (!animator) return;
    try {
        if (const auto& old = animator->OverrideController()) {
            overrideController = std::make_shared<engine::AnimatorOverrideController>(old->Base());
            for (const auto& [name, clip] : old->Overrides()) overrideController->Set(name, clip);
        } else if (animator->Controller()) {
            overrideController = std::make_shared<engine::AnimatorOverrideController>(animator->Controller());
        } else {
            engine::Log::Error("[RoleController] 角色没有动画控制器：" + role->gameObject()->name);
            return;
        }
        animator->SetOverrideController(overrideController);
        // Runs only after the new controller is installed, since the parameters are resolved
        // against the animator; the early returns and a failure before this point skip it.
        animatorParameters.Resolve(*animator);
    } catch (const std::exception& e) {
        // Dropping the pointer turns SetOverride into a no-op and makes PlaceholderClipLength
        // return 0, so the role carries on without overrides.
        overrideController.reset();
        engine::Log::Error(std::string("[RoleController] 创建动画覆盖失败：") + e.what());
    }
}

// The rig type is part of the lookup, so one name such as "walk_body" can give a different clip
// for each kind of role.
std::shared_ptr<engine::AnimationClip> RoleAnimationBinding::GetAnimationClipFromAnimationController(
    std::string_view clipName) const {
    AssetManager* assets = AssetManager::Instance();
    return assets ? assets->GetRoleAnimationClip(clipName, roleAnimationType) : nullptr;
}

// The placeholder is the key being replaced and clipName the clip that takes its place. Calls made
// before BuildOverrideController has succeeded are lost, not queued.
void RoleAnimationBinding::SetOverride(std::string_view placeholder, std::string_view clipName) {
    if (overrideController)
        overrideController->Set(placeholder, GetAnimationClipFromAnimationController(clipName));
}

float RoleAnimationBinding::PlaceholderClipLength(std::string_view placeholder) const {
    if (!overrideController) return 0.0f;
    auto clip = overrideController->GetClip(placeholder);
    return clip ? clip->length : 0.0f;
}

bool RoleAnimationBinding::IsHumanRig() const {
    return roleAnimationType == RoleAnimationType::role0 || roleAnimationType == RoleAnimationType::role1 ||
           roleAnimationType == RoleAnimationType::role2;
}

void RoleAnimationBinding::SetWeaponTypeAnimation(const WeaponPropertyData& weapon) {
    // The knife uses fixed arm clips whatever names the weapon carries, and leaves
    // shotBulletSlotType as it was.
    if (weapon.weaponType != WeaponType::军刀) {
        SetOverride("AimingEmpty", weapon.walkArmAnimationName);
        SetOverride("AttackEmpty", weapon.attackAnimationName);
        if (weapon.attackAnimationName == "attack_1")
            shotBulletSlotType = HeroSkeletonSlotType::effect_01;
        else if (weapon.attackAnimationName == "attack_2")
            shotBulletSlotType = HeroSkeletonSlotType::effect_011;
        else
            shotBulletSlotType = HeroSkeletonSlotType::effect_0;
        // This must follow the weapon's own choice because it overwrites it. With "attack_2" a
        // paladin keeps that attack clip but gets "walk_arm" and effect_0 instead of effect_011;
        // ostaVin and the two bosses lose the attack clip as well.
        switch (roleAnimationType) {
            case RoleAnimationType::ostaVin:
            case RoleAnimationType::boss0:
            case RoleAnimationType::boss1:
                shotBulletSlotType = HeroSkeletonSlotType::effect_0;
                SetOverride("AimingEmpty", "walk_arm");
                SetOverride("AttackEmpty", "attack_0");
                break;
            case RoleAnimationType::paladin:
                shotBulletSlotType = HeroSkeletonSlotType::effect_0;
                SetOverride("AimingEmpty", "walk_arm");
                break;
            default:
                break;
        }
    } else {
        SetOverride("AimingEmpty", "idle_arm");
        SetOverride("AttackEmpty", "attack_3");
    }
}

// Writes the same three body placeholders as SetDeadAnimation, so calling it undoes the downed
// look.
void RoleAnimationBinding::SetNormalAnimation() {
    bool isBoss =
        roleAnimationType == RoleAnimationType::boss0 || roleAnimationType == RoleAnimationType::boss1;
    SetOverride("Idle_bodyEmpty", "idle_body");
    SetOverride("Walk_bodyEmpty", "walk_body");
    SetOverride("BackWalkEmpty", IsHumanRig() ? "backwalk" : "backwalk_body");
    if (isBoss) {
        SetOverride("RecoverEmpty", "healing");
        SetOverride("repairEmpry", "repair");
        SetOverride("prepareThrowEmpty", "throw_0");
        SetOverride("ThrowEmpty", "throw_1");
    }
}

// The animator's states stay the same and only their clips change: a downed role that moves is
// still in its walk state, which now shows "crawl".
void RoleAnimationBinding::SetDeadAnimation() {
    SetOverride("Idle_bodyEmpty", "idle_fallen");
    SetOverride("Walk_bodyEmpty", "crawl");
    SetOverride("BackWalkEmpty", IsHumanRig() ? "backwalk" : "backwalk_body");
}

// Searches the animator's own clips rather than the asset manager's, and returns the first with
// that name.
std::shared_ptr<engine::AnimationClip> RoleAnimationBinding::GetAnimationClipByNameFromAnimator(
    std::string_view clipName) const {
    engine::Animator* animator = role->animator;
    if (!animator || !animator->HasController()) return nullptr;
    for (const auto& clip : animator->GetAnimationClips()) {
        if (clip && clip->name == clipName) {
            engine::Log::Info("找到名为 '" + std::string(clipName) + "' 的动画片段");
            return clip;
        }
    }
    engine::Log::Warning("未找到名为 '" + std::string(clipName) + "' 的动画片段");
    return nullptr;
}

void RoleAnimationBinding::ForcePlayAnimation(std::string_view animationName, int layerIndex,
                                              float normalizedTime) {
    engine::Animator* animator = role->animator;
    if (!animator) {
        engine::Log::Error("[RoleController] 没有动画状态机");
        return;
    }
    engine::Log::Info("强制播放动画：" + std::string(animationName));
    animator->Play(animationName, layerIndex, normalizedTime);
    engine::Log::Info("当前动画状态：" +
                      std::to_string(animator->GetCurrentStateFullPathHash(std::max(layerIndex, 0))));
}

void RoleAnimationBinding::SetAnimTrigger(const RoleAnimatorParameter& p) {
    // A reset's "Idle" stays latched while the body already idles; a later body state must not be
    // bounced straight back to idle by it.
    const RoleAnimatorParameters& a = animatorParameters;
    // The parameters are compared by address, so callers must pass the members of
    // animatorParameters themselves; a copy would match nothing and leave the idle trigger set.
    if (&p == &a.roll || &p == &a.squat || &p == &a.dizzy || &p == &a.dead || &p == &a.deadEntirely)
        RoleAnimatorParameters::ResetTrigger(role->animator, a.idle);
    RoleAnimatorParameters::SetTrigger(role->animator, p);
}

void RoleAnimationBinding::SetAnimBool(const RoleAnimatorParameter& p, bool value) {
    RoleAnimatorParameters::SetBool(role->animator, p, value);
}

void RoleAnimationBinding::SetAnimFloat(const RoleAnimatorParameter& p, float value) {
    RoleAnimatorParameters::SetFloat(role->animator, p, value);
}

void RoleAnimationBinding::SetAttackPlaybackSpeed(float interval) {
    engine::Animator* animator = role->animator;
    if (!animator) return;
    float length = PlaceholderClipLength("AttackEmpty");
    // Speeds the animator up so that the attack clip fits into the firing interval, but never
    // slows it: a 0.5 s clip at 0.1 s gives 5, and at 1 s the ratio 0.5 is raised to 1. An
    // interval of 0 or less gives 1 and avoids the division. The speed belongs to the whole
    // animator, so it lasts until ResetPlaybackSpeed or another call here.
    animator->speed = interval > 0.0f ? std::max(1.0f, length / interval) : 1.0f;
}

void RoleAnimationBinding::RestoreLayersAndSpeed() {
    engine::Animator* animator = role->animator;
    if (!animator) return;
    // A negative index means there is no such layer to set. Only weights change here; the playback
    // speed is put back by ResetPlaybackSpeed.
    if (animatorParameters.bodyLayer >= 0) animator->SetLayerWeight(animatorParameters.bodyLayer, 1.0f);
    if (animatorParameters.handsLayer >= 0) animator->SetLayerWeight(animatorParameters.handsLayer, 1.0f);
}

void RoleAnimationBinding::ResetPlaybackSpeed() {
    if (role->animator) role->animator->speed = 1.0f;
}

void RoleAnimationBinding::SyncSkeletonMotion(bool isRolling, bool isMoving) {
    engine::SkeletonRenderer* skeletonRenderer = role->skeletonRenderer;
    engine::AnimationState* state = skeletonRenderer ? skeletonRenderer->GetAnimationState() : nullptr;
    if (!state) return;
    const char* motion = isRolling ? "roll" : (isMoving ? "walk" : "idle");
    // Setting the motion that already plays would restart it from its first frame on each call, so
    // it is left running.
    if (engine::TrackEntry* current = state->GetCurrent(0); current && current->animationName == motion)
        return;
    try {
        // Walk and idle loop, a roll plays once. A skeleton that lacks the animation may throw,
        // which costs a warning and not the caller's step.
        state->SetAnimation(0, motion, !isRolling);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("角色骨骼动画：") + e.what());
    }
}
