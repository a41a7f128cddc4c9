// The role's animator as its controller drives it: the parameters resolved once, the role's own set
// of override clips by placeholder, the muzzle slot of the attack clip, and the skeleton's body pose.
#pragma once

#include <memory>
#include <string_view>

#include "Role/RoleAnimatorParameters.h"
#include "Services/AssetManager.h"
#include "Skeleton/HeroSkeletonSlotType.h"

namespace engine {
class AnimatorOverrideController;
class AnimationClip;
}  // namespace engine
class RoleController;
class WeaponPropertyData;

class RoleAnimationBinding {
  public:
    explicit RoleAnimationBinding(RoleController& role) : role(&role) {}
    // A copy for another controller keeps only the template's rig.
    RoleAnimationBinding(RoleController& owner, const RoleAnimationBinding& other)
        : roleAnimationType(other.roleAnimationType), role(&owner) {}
    RoleAnimationBinding(const RoleAnimationBinding&) = delete;
    RoleAnimationBinding& operator=(const RoleAnimationBinding&) = delete;

    RoleAnimationType roleAnimationType = RoleAnimationType::role0;  // template value
    std::shared_ptr<engine::AnimatorOverrideController> overrideController;
    RoleAnimatorParameters animatorParameters;
    HeroSkeletonSlotType shotBulletSlotType = HeroSkeletonSlotType::effect_0;

    void BuildOverrideController();
    void SetNormalAnimation();
    void SetDeadAnimation();
    void SetWeaponTypeAnimation(const WeaponPropertyData& weaponPropertyData);
    std::shared_ptr<engine::AnimationClip> GetAnimationClipFromAnimationController(
        std::string_view clipName) const;
    float PlaceholderClipLength(std::string_view placeholder) const;
    std::shared_ptr<engine::AnimationClip> GetAnimationClipByNameFromAnimator(
        std::string_view clipName) const;
    void ForcePlayAnimation(std::string_view animationName, int layerIndex, float normalizedTime);

    bool IsHumanRig() const;
    void SetAnimTrigger(const RoleAnimatorParameter& p);
    void SetAnimBool(const RoleAnimatorParameter& p, bool value);
    void SetAnimFloat(const RoleAnimatorParameter& p, float value);
    // Attack clips speed up to fit a faster fire rate, never slow down.
    void SetAttackPlaybackSpeed(float interval);
    void RestoreLayersAndSpeed();
    void ResetPlaybackSpeed();
    // The skeleton's body pose: the roll first, then walking; a pose already playing is not restarted.
    void SyncSkeletonMotion(bool isRolling, bool isMoving);

  private:
    void SetOverride(std::string_view placeholder, std::string_view clipName);

    RoleController* role;
};
