// Throwing of one role.
#include "Role/RoleThrowing.h"

#include <exception>
#include <string>

#include "Projectile/AmmunitionLanding.h"
#include "Projectile/ProjectileBase.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Services/AssetManager.h"
#include "Services/ObjectPoolManager.h"
#include "Skeleton/SkeletonController.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer2D.h"

using engine::Vector3;

// A refused throw returns before the target and type are stored, so a throw already under way
// keeps its own.
void RoleThrowing::StartThrowAmmunition(Vector3 targetPos, AmmunitionType newAmmunitionType) {
    if (role->IsDead() || role->timedActions.isDizzied || role->locomotion.isRolling || isThrowing) return;
    // A reload or a heal does not block a throw, it is cancelled by it. Throwing itself needs no
    // place in the list because the guard above has ruled it out.
    role->Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::loadBullet, RoleState::recover,
                       RoleState::repair, RoleState::rescue});
    ammunitionDropPos = targetPos;
    ammunitionType = newAmmunitionType;
    PrepareThrow();
}

void RoleThrowing::PrepareThrow() {
    RoleAnimationBinding& animation = role->animationBinding;
    SkeletonController* skeletonController = role->skeletonController;
    // StopAttack clears isFixedForward, so it has to run before the next line sets it; in the
    // other order the role could turn away during the wind-up.
    role->weaponHandling.StopAttack();
    role->locomotion.isFixedForward = true;
    // A target at exactly the role's x counts as right.
    role->locomotion.TurnLeftOrRight(ammunitionDropPos.x < role->transform()->position().x);
    if (skeletonController) {
        skeletonController->SetHeroSkeletonSlot(HeroSkeletonSlotType::gun_1_0, "");
        skeletonController->SetHeroSkeletonSlot(HeroSkeletonSlotType::arm_gun_0, "");
        // The hand shows the chosen ammunition until the release; StopThrow puts the weapon's
        // skeleton back.
        skeletonController->SetHeroSkeletonSlot(HeroSkeletonSlotType::grenade_0,
                                                AssetManager::GetAmmunitionSkeletonAssetName(ammunitionType));
    }
    // Every later clip callback checks this flag, so clearing it is enough to cancel the rest of
    // the throw.
    isThrowing = true;
    animation.SetAnimBool(animation.animatorParameters.isThrowing, true);
    animation.SetAnimTrigger(animation.animatorParameters.prepareThrow);
}

void RoleThrowing::OnCompletePrepareThrow() {
    if (isThrowing) Throw();
}

// Reports the throw to the world and starts the throw clip. No projectile exists yet; OnThrowOut
// launches it.
void RoleThrowing::Throw() {
    if (RoleWorld* game = FindPort<RoleWorld>(*role))
        game->ThrowAmmunition(role->gameObject(), ammunitionType);
    role->animationBinding.SetAnimTrigger(role->animationBinding.animatorParameters.throwOut);
}

void RoleThrowing::OnThrowOut() {
    // A throw cancelled before its release throws nothing.
    if (!isThrowing) return;
    const char* poolName = AmmunitionLanding::FlyingName(ammunitionType);
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* thrown = poolName && pools ? pools->GetProjectile(poolName) : nullptr;
    // An ammunition type without a flying name, or an empty result from the pool, launches
    // nothing; isThrowing stays set until OnCompleteThrow ends the action.
    if (!thrown) return;
    if (auto* renderer = thrown->GetComponent<engine::Renderer2D>()) renderer->SetSortingLayerName("Bullet");
    // The role's own position is the fallback: it stays in use when there is no skeleton or when
    // the slot lookup throws.
    Vector3 from = role->transform()->position();
    engine::SkeletonRenderer* skeletonRenderer = role->skeletonRenderer;
    if (skeletonRenderer && skeletonRenderer->HasSkeleton()) {
        try {
            from = skeletonRenderer->GetSlotWorldPosition(SlotName(HeroSkeletonSlotType::grenade_0));
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("投掷物位置：") + e.what());
        }
    }
    thrown->transform()->SetPosition(from);
    // The slot is changed only after its world position has been read for the launch.
    if (role->skeletonController)
        role->skeletonController->SetHeroSkeletonSlot(HeroSkeletonSlotType::grenade_0, "");
    // The landing is this release's: a second throw during the flight changes nothing of it.
    engine::Ref<engine::GameObject> thrower(role->gameObject());
    AmmunitionType releasedType = ammunitionType;
    Vector3 aimedPos = ammunitionDropPos;
    if (auto* projectile = thrown->GetComponent<ProjectileBase>())
        projectile->InitParabolaMove(ammunitionDropPos, kThrowHeight, kThrowDuration, false, nullptr,
                                     [thrower, releasedType, aimedPos](Vector3 landedAt) {
                                         AmmunitionLanding::Drop(thrower, releasedType, landedAt, aimedPos);
                                     });
    role->PlaySound("touzhi");
    if (RoleWorld* battle = FindPort<RoleWorld>(*role))
        battle->OnAmmunitionThrow(role->gameObject(), thrown, ammunitionDropPos);
}

void RoleThrowing::OnCompleteThrow() {
    // A completion event arriving after a cancel must do nothing, or StopThrow would release a
    // facing that another action has fixed since.
    if (isThrowing) StopThrow();
}

// Ends the action for both completion and cancel. It does not touch a projectile already in
// flight, which lands by its own callback.
void RoleThrowing::StopThrow() {
    RoleProperty* roleProperty = role->roleProperty;
    isThrowing = false;
    role->animationBinding.SetAnimBool(role->animationBinding.animatorParameters.isThrowing, false);
    if (role->skeletonController && roleProperty && roleProperty->weaponPropertyData)
        role->skeletonController->SetWeaponSkeleton(*roleProperty->weaponPropertyData);
    role->locomotion.isFixedForward = false;
}

// Lands ammunition at dropPos without a flight, passing the stored target as the aimed point.
void RoleThrowing::AmmunitionDrop(AmmunitionType droppedType, Vector3 dropPos) {
    AmmunitionLanding::Drop(engine::Ref<engine::GameObject>(role->gameObject()), droppedType, dropPos,
                            ammunitionDropPos);
}
