// Firing, melee and reloading of one role.
#include "Role/RoleWeaponHandling.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "Grid/WeaponPropertyData.h"
#include "Role/AttackInfo.h"
#include "Role/DamageResult.h"
#include "Role/RoleActionStep.h"
#include "Role/RoleController.h"
#include "Role/RoleEvents.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Skeleton/SkeletonController.h"
#include "Tools/Frame/ScenePort.h"
#include "Weapon/Bullet/IBulletBase.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::Vector3;
using RoleActionStep::kPi;
using RoleActionStep::kTimeEpsilon;

namespace {

// The AI's melee swing: the melee record it swings with.
constexpr float kCloseAttackRange = 8.0f;
// Dealt to the body only; MeleeStrike passes an armour attack of 0.
constexpr int kCloseAttackDamage = 15;

// Floating numbers spread a little so several hits stay readable.
Vector3 Jittered(Vector3 at) {
    // Each axis is drawn on its own, so the numbers land within a square of side 1 around the
    // point.
    at.x += engine::Random::Range(-0.5f, 0.5f);
    at.y += engine::Random::Range(-0.5f, 0.5f);
    return at;
}

}  // namespace

// A role without a RoleProperty counts as melee. StartLoadBullet relies on this: it tests for
// melee first and so never reads bullet counts through a null pointer.
bool RoleWeaponHandling::IsWeaponMelee() const {
    return !role->roleProperty || role->roleProperty->weaponType == WeaponType::军刀;
}

// Shared by gun fire and the close attack. It only keeps new attacks from starting; one already
// running has to be stopped through StopAttack or StopCloseAttack.
bool RoleWeaponHandling::IsHeldFromAttacking() const {
    return role->IsDead() || role->timedActions.isDizzied || role->locomotion.isRolling || isLoadingBullet ||
           role->throwing.isThrowing;
}

// Turns the held input into a start, a turn, a reload or a stop. The shots themselves come from
// DoingAttack, which keeps firing by itself between calls.
void RoleWeaponHandling::CheckAttack() {
    RoleProperty* roleProperty = role->roleProperty;
    if (IsHeldFromAttacking() || !roleProperty) return;
    // The sabre needs no bullets, so an empty clip does not send it to reload.
    bool canFire = roleProperty->bulletCount > 0 || IsWeaponMelee();
    if (isInputAttackLeft) {
        // With both directions held, a running attack keeps its side; if none is running, left
        // wins.
        if (isInputAttackRight && (isAttacking || isRunShotDelay)) return;
        if (canFire)
            AttackLeftForward();
        else
            StartLoadBullet();
    } else if (isInputAttackRight) {
        if (canFire)
            AttackRightForward();
        else
            StartLoadBullet();
    } else if (!IsWeaponMelee() && (isAttacking || isRunShotDelay)) {
        // Letting go stops a gun at once. A sabre swing is left to finish, and OneShotComplete
        // ends it.
        StopAttack();
    }
}

void RoleWeaponHandling::AttackLeftForward() {
    RoleLocomotion& locomotion = role->locomotion;
    // Already firing this way, so the routine is left alone; a restart on each call would begin
    // the moving delay again and no shot might ever come. Turning from right to left does restart
    // it.
    if (locomotion.currentForwardLeft && (isAttacking || isRunShotDelay)) return;
    role->Interrupted({RoleState::recover, RoleState::repair, RoleState::rescue, RoleState::closeAttack});
    // Holds the facing while the role moves and fires; StopAttack releases it.
    locomotion.isFixedForward = true;
    locomotion.TurnLeftOrRight(true);
    StartAttackRoutine();
}

void RoleWeaponHandling::AttackRightForward() {
    RoleLocomotion& locomotion = role->locomotion;
    if (!locomotion.currentForwardLeft && (isAttacking || isRunShotDelay)) return;
    role->Interrupted({RoleState::recover, RoleState::repair, RoleState::rescue});
    locomotion.isFixedForward = true;
    locomotion.TurnLeftOrRight(false);
    StartAttackRoutine();
}

void RoleWeaponHandling::StartAttackRoutine() {
    // Two routines at once would both spend bullets. A restart gains no extra shot, because the
    // cooldown is kept in RoleProperty and outlives the routine.
    StopAttackRoutine();
    attackRoutine = role->StartRoutine(DoingAttack());
}

void RoleWeaponHandling::StopAttackRoutine() {
    StopSwing(attackRoutine);
}

// Used by both the gun routine and the close attack. The playback speed was changed to fit the
// attack interval, so it has to be reset whenever a swing ends.
void RoleWeaponHandling::StopSwing(engine::RoutineHandle& routine) {
    role->StopRoutine(routine);
    routine = {};
    role->animationBinding.ResetPlaybackSpeed();
}

void RoleWeaponHandling::StopAttack() {
    RoleAnimationBinding& animation = role->animationBinding;
    // The forced exit is sent only if the delay was under way, so this must come before the flag
    // is cleared below.
    if (isRunShotDelay) animation.SetAnimTrigger(animation.animatorParameters.forceExitRunShotDelay);
    role->locomotion.isFixedForward = false;
    isRunShotDelay = false;
    animation.SetAnimBool(animation.animatorParameters.isRunShotDelay, false);
    isAttacking = false;
    animation.SetAnimBool(animation.animatorParameters.isAttacking, false);
    animation.RestoreLayersAndSpeed();
    // Last, because DoingAttack also calls StopAttack on itself and the flags and animation are to
    // be reset by then.
    StopAttackRoutine();
}

// A sabre waits for its cooldown and swings. A gun on the move first waits out its delay, then
// fires each time the cooldown allows until the clip is empty or the routine is stopped. Needs a
// RoleProperty.
engine::Routine RoleWeaponHandling::DoingAttack() {
    RoleAnimationBinding& animation = role->animationBinding;
    const RoleAnimatorParameters& parameters = animation.animatorParameters;
    RoleProperty* roleProperty = role->roleProperty;
    if (IsWeaponMelee()) {
        isAttacking = true;
        animation.SetAnimBool(parameters.isAttacking, true);
        co_await engine::WaitFixedStep();
        while (true) {
            if (roleProperty->attackCooling <= kTimeEpsilon) {
                // An attackRate of 120 gives 60 / 120 = 0.5 s, while 60 or less gives 1 s. The
                // same interval sets the cooldown and the clip's speed, which keeps them in step.
                float interval = roleProperty->RealAttackInterval();
                roleProperty->attackCooling = interval;
                animation.SetAttackPlaybackSpeed(interval);
                animation.SetAnimTrigger(parameters.doAttackDirectly);
                // Without an attack clip no event ends the swing: it ends at once.
                if (animation.PlaceholderClipLength("AttackEmpty") <= 0.0f) {
                    OneShotComplete();
                    co_return;
                }
            }
            co_await engine::WaitFixedStep();
        }
    }
    // The limit is on the squared length, so a movement shorter than 0.00001 counts as standing
    // and skips the delay.
    if (role->locomotion.movingDir.SqrMagnitude() >= 1e-10f &&
        role->locomotion.RealMoveSpeedInfluence() > 0.0f) {
        isRunShotDelay = true;
        animation.SetAnimBool(parameters.isRunShotDelay, true);
        // The buff's part reads as 0 under a painkiller, leaving only the weapon's own delay.
        co_await engine::WaitSeconds(roleProperty->runingShotDelay + roleProperty->RealBuffRuningShotDelay());
    }
    isRunShotDelay = false;
    animation.SetAnimBool(parameters.isRunShotDelay, false);
    isAttacking = true;
    animation.SetAnimBool(parameters.isAttacking, true);
    // Checked after the delay, since the bullet count can have changed during the wait.
    if (roleProperty->bulletCount <= 0) {
        StopAttack();
        co_return;
    }
    co_await engine::WaitFixedStep();
    while (true) {
        // A cooldown left from an earlier burst still has to run out before the first shot.
        if (roleProperty->attackCooling <= kTimeEpsilon) OneGunShot();
        // The attack ends in the same step as the last shot. If the input is still held, the next
        // CheckAttack finds no bullets and starts the reload.
        if (roleProperty->bulletCount <= 0) {
            StopAttack();
            co_return;
        }
        co_await engine::WaitFixedStep();
    }
}

// Splits an attack value over its pellets and rounds up. An attack of 30 gives 30 / 1 / 0.75 = 40
// for one pellet and 30 / 8 / 0.75 = 5 for each of eight; 31 over eight gives 5.17, so 6. A pellet
// count below 1 is taken as 1, which avoids dividing by zero.
int RoleWeaponHandling::PelletDamage(int attack, int pelletCount) {
    int pellets = std::max(pelletCount, 1);
    return static_cast<int>(std::ceil(static_cast<double>(attack) / pellets / 0.75));
}

// The rates are laid end to end from 0. With 0.2 for the head and 0.3 for the limbs, r = 0.1 hits
// the head, 0.4 the limbs and 0.7 the torso. Rates adding up to more than 1 leave nothing for the
// torso.
HumanBodyPart RoleWeaponHandling::RollBodyPart(float r, float headShotRate, float limbsHitRate) {
    if (r < headShotRate) return HumanBodyPart::头部;
    if (r < headShotRate + limbsHitRate) return HumanBodyPart::四肢;
    return HumanBodyPart::躯干;
}

// Fires one shot without checking the clip, so the caller must know that bulletCount is above 0;
// DoingAttack checks it before each call.
void RoleWeaponHandling::OneGunShot() {
    RoleProperty& rp = *role->roleProperty;
    RoleLocomotion& locomotion = role->locomotion;
    RoleAnimationBinding& animation = role->animationBinding;
    engine::SkeletonRenderer* skeletonRenderer = role->skeletonRenderer;
    // One shot costs one bullet however many pellets it has.
    rp.bulletCount -= 1;
    int pellets = std::max(rp.bulletPelletCount, 1);
    int body = PelletDamage(rp.bodyAttack, pellets);
    int armor = PelletDamage(rp.armorAttack, pellets);
    // Scatter and range are worked out once for the shot, while each pellet below draws its own
    // angle and body part.
    float scatter = locomotion.RealScatteringAngle();
    float range = DataConfigManager::GetViewRange(rp.attackRange +
                                                  (locomotion.isMoving ? 0.0f : rp.standingExtraAttackRange));
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    for (int i = 0; i < pellets; ++i) {
        Vector3 start = role->transform()->position();
        if (skeletonRenderer && skeletonRenderer->HasSkeleton()) {
            try {
                // A failed slot lookup only logs a warning, and the pellet then starts from the
                // role's position.
                start = skeletonRenderer->GetSlotWorldPosition(SlotName(animation.shotBulletSlotType));
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("枪口位置：") + e.what());
            }
        }
        // The scattering angle is the full width of the cone: 10 degrees gives an offset from -5
        // to +5.
        float u = engine::Random::Range(-scatter * 0.5f, scatter * 0.5f);
        float radians = (locomotion.setcorRotZ + u) * kPi / 180.0f;
        float bx = locomotion.currentForwardLeft ? -1.0f : 1.0f;
        // The side's sign multiplies both parts, so facing left gives the exact opposite of facing
        // right: 30 degrees is about (0.87, 0.5) to the right and (-0.87, -0.5) to the left.
        Vector3 direction = Vector3{bx * std::cos(radians), bx * std::sin(radians), 0.0f}.Normalized();
        HumanBodyPart part =
            RollBodyPart(engine::Random::Range(0.0f, 1.0f), rp.headShotRate, rp.limbsHitRate);
        engine::GameObject* bullet = pools ? pools->GetProjectile("子弹") : nullptr;
        IBulletBase* shooter = RoleActionStep::FindInterface<IBulletBase>(bullet);
        // A pellet without a bullet object is skipped; the clip, cooldown, animation and sound go
        // on as for a normal shot.
        if (!shooter) continue;
        BulletShot shot;
        shot.belonger = role->gameObject();
        shot.startPos = start;
        shot.direction = direction;
        shot.bodyAttack = body;
        shot.armorAttack = armor;
        shot.bulletLevel = rp.bulletLevel;
        shot.range = range;
        shot.outofRangeAttackBonus = rp.outofRangeAttackBonus;
        shot.bodyPart = part;
        shot.headShotAttackBonus = rp.headShotAttackBonus;
        shot.limbsHitAttackBonus = rp.limbsHitAttackBonus;
        shooter->Shoot(shot);
    }
    float interval = rp.RealAttackInterval();
    rp.attackCooling = interval;
    animation.SetAttackPlaybackSpeed(interval);
    animation.SetAnimTrigger(animation.animatorParameters.doAttack);
    // The equipped bundle decides the sound; the role's own weaponType serves only when there is
    // no bundle.
    WeaponType soundType = rp.weaponPropertyData ? rp.weaponPropertyData->weaponType : rp.weaponType;
    switch (soundType) {
        case WeaponType::冲锋枪:
            role->PlaySound("chongfengqiang");
            break;
        case WeaponType::步枪:
            role->PlaySound("buqiang");
            break;
        case WeaponType::狙击枪:
            role->PlaySound("jujiqiang");
            break;
        case WeaponType::手枪:
            role->PlaySound("shouqiang");
            break;
        case WeaponType::军刀:
            break;
    }
    // Raised once for a shot, not for each pellet, with weapon id 0 when there is no bundle.
    if (RoleEvents* events = RoleEvents::Of(role->gameObject()->scene()))
        events->bulletShot.Raise(role->gameObject(),
                                 rp.weaponPropertyData ? rp.weaponPropertyData->weaponId : 0);
}

// Finishes one shot or swing: guns pull the bolt, melee deals its damage here. The attack routines
// call it directly when there is no attack clip.
void RoleWeaponHandling::OneShotComplete() {
    RoleProperty* roleProperty = role->roleProperty;
    RoleAnimationBinding& animation = role->animationBinding;
    if (!roleProperty) return;
    // During a close attack the gun's own attack type is ignored, so the swing strikes instead of
    // pulling a bolt.
    AttackType t = isCloseAttacking ? AttackType::军刀 : roleProperty->attackType;
    if (t == AttackType::自动 || t == AttackType::N连发) {
        if (animation.IsHumanRig()) animation.SetAnimTrigger(animation.animatorParameters.pullBolt);
    } else if (t == AttackType::栓动) {
        animation.SetAnimTrigger(animation.animatorParameters.pullBolt);
    } else if (t == AttackType::军刀) {
        // The AI's melee swings its own melee record, so its reach is that record's, not the gun's.
        if (isCloseAttacking)
            MeleeStrike(DataConfigManager::GetViewRange(kCloseAttackRange), kCloseAttackDamage);
        else
            MeleeStrike(DataConfigManager::GetViewRange(roleProperty->attackRange), roleProperty->bodyAttack);
        // The stops come after the strike because StopCloseAttack clears isCloseAttacking, which
        // has just chosen between the two melee records.
        if (isAttacking) StopAttack();
        if (isCloseAttacking) StopCloseAttack();
    }
}

void RoleWeaponHandling::MeleeStrike(float range, int damage) {
    RoleWorld* battle = FindPort<RoleWorld>(*role);
    if (!battle) return;
    Vector3 me = role->transform()->position();
    // The centre lies half the range ahead and the search uses the same half: with a range of 8
    // facing right, it is 4 ahead and reaches from the role to 8 ahead, not behind it.
    Vector3 center =
        me + Vector3{(role->locomotion.currentForwardLeft ? -1.0f : 1.0f) * range * 0.5f, 0.0f, 0.0f};
    // An enemy strikes players; a role with any other tag strikes enemies.
    const char* tag = role->gameObject()->CompareTag("Enemy") ? "Player" : "Enemy";
    for (engine::GameObject* target : battle->FindObjectInRange(center, range * 0.5f, tag)) {
        AttackInfo info;
        info.attacker = role->gameObject();
        info.target = target;
        info.attackEntityType = AttackEntityType::sabre;
        info.attackBodyPart = HumanBodyPart::躯干;
        info.bodyAttack = damage;
        info.armorAttack = 0;
        DamageResult result = battle->TakeDamage(info);
        engine::Log::Info("攻击：" + std::to_string(damage) + " 0,伤害结果：" +
                          std::to_string(result.hpDelta) + " " + std::to_string(result.armorDelta));
        // A swing shows its numbers over the one it hit, as a bullet's do.
        if (RoleEvents* overlay = RoleEvents::JumpTextListeners(role->gameObject()->scene())) {
            Vector3 at = target->transform()->position();
            // Losses are negative, so the sign is turned: an hpDelta of -15 shows "15". A delta of
            // 0 shows nothing, and HP and armour can each show a number for the same hit.
            if (result.hpDelta < 0)
                overlay->jumpTextShown.Raise(std::to_string(-result.hpDelta), 0xEB2845FFu, Jittered(at));
            if (result.armorDelta < 0)
                overlay->jumpTextShown.Raise(std::to_string(-result.armorDelta), 0x466FDEFFu, Jittered(at));
            if (result.isInValidByFrontalImmortant)
                overlay->jumpTextShown.Raise("无效", 0x808080FFu, Jittered(at));
        }
    }
}

// Needs no bullets, so it works with an empty clip. The gun attack is interrupted because both use
// the same cooldown and attack animation.
void RoleWeaponHandling::StartCloseAttack() {
    if (IsHeldFromAttacking() || isCloseAttacking) return;
    role->Interrupted({RoleState::recover, RoleState::repair, RoleState::rescue, RoleState::attack});
    StartCloseAttackRoutine();
}

void RoleWeaponHandling::StartCloseAttackRoutine() {
    StopCloseAttackRoutine();
    closeAttackRoutine = role->StartRoutine(CloseAttackRoutine());
}

void RoleWeaponHandling::StopCloseAttackRoutine() {
    StopSwing(closeAttackRoutine);
}

engine::Routine RoleWeaponHandling::CloseAttackRoutine() {
    RoleAnimationBinding& animation = role->animationBinding;
    RoleProperty* roleProperty = role->roleProperty;
    isCloseAttacking = true;
    if (role->skeletonController) role->skeletonController->ShowSabre();
    // A temporary bundle that only selects the melee animation. The role's own weapon numbers and
    // bullets are left as they are, so the gun is ready again afterwards.
    WeaponPropertyData melee;
    melee.attackRange = kCloseAttackRange;
    melee.weaponType = WeaponType::军刀;
    melee.bodyAttack = kCloseAttackDamage;
    melee.attackRate = 60.0f;
    melee.attackType = AttackType::军刀;
    animation.SetWeaponTypeAnimation(melee);
    co_await engine::WaitFixedStep();
    while (true) {
        // The cooldown is shared with the gun, so a swing started right after a shot waits for the
        // rest of it.
        if (roleProperty->attackCooling <= kTimeEpsilon) {
            roleProperty->attackCooling = 1.0f;
            animation.SetAttackPlaybackSpeed(1.0f);
            animation.SetAnimTrigger(animation.animatorParameters.doAttackDirectly);
            if (animation.PlaceholderClipLength("AttackEmpty") <= 0.0f) {
                // This strikes and then calls StopCloseAttack, which stops this very routine, so
                // nothing may follow it but the return.
                OneShotComplete();
                co_return;
            }
        }
        co_await engine::WaitFixedStep();
    }
}

void RoleWeaponHandling::StopCloseAttack() {
    RoleAnimationBinding& animation = role->animationBinding;
    RoleProperty* roleProperty = role->roleProperty;
    isCloseAttacking = false;
    animation.SetAnimBool(animation.animatorParameters.isAttacking, false);
    animation.RestoreLayersAndSpeed();
    StopCloseAttackRoutine();
    if (role->skeletonController) role->skeletonController->HideSabre();
    // Brings back the equipped weapon's animation in place of the temporary melee one, or that of
    // a default bundle if nothing is equipped.
    animation.SetWeaponTypeAnimation(roleProperty && roleProperty->weaponPropertyData
                                         ? *roleProperty->weaponPropertyData
                                         : WeaponPropertyData());
}

void RoleWeaponHandling::StartLoadBullet() {
    RoleProperty* roleProperty = role->roleProperty;
    // The melee test has to stay ahead of the bullet comparison, as it also covers a missing
    // RoleProperty. A full clip starts no reload.
    if (IsWeaponMelee() || role->IsDead() || role->timedActions.isDizzied || isLoadingBullet ||
        role->throwing.isThrowing || roleProperty->bulletCount >= roleProperty->clipCapacity)
        return;
    role->Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::recover, RoleState::repair,
                       RoleState::rescue});
    // Clears an earlier reload's handle and remaining time before the new routine sets its own.
    StopLoadBullet();
    loadBulletRoutine = role->StartRoutine(LoadBulletRoutine());
}

engine::Routine RoleWeaponHandling::LoadBulletRoutine() {
    RoleAnimationBinding& animation = role->animationBinding;
    StopAttack();
    isLoadingBullet = true;
    animation.SetAnimBool(animation.animatorParameters.isLoadingBullet, true);
    RoleProperty& rp = *role->roleProperty;
    // The buff is added to the speed factor before multiplying: a basic time of 2 s, a factor of 1
    // and a buff of -0.25 give 2 * 0.75 = 1.5 s, so a smaller sum means a quicker reload.
    rp.residueLoadBulletTime = rp.RealLoadBulletDuration();
    role->PlaySound("huandan");
    // A reload that takes no time fills the clip at once; otherwise the role could never fire again.
    if (rp.residueLoadBulletTime <= 0.0f) {
        rp.bulletCount = rp.clipCapacity;
        rp.residueLoadBulletTime = 0.0f;
        isLoadingBullet = false;
        animation.SetAnimBool(animation.animatorParameters.isLoadingBullet, false);
        co_return;
    }
    co_await engine::WaitFixedStep();
    while (true) {
        rp.residueLoadBulletTime -= RoleActionStep::StepTime();
        if (rp.residueLoadBulletTime <= kTimeEpsilon) {
            // The clip is filled in one go at the end, so a reload broken off earlier adds no
            // bullets.
            rp.bulletCount = rp.clipCapacity;
            rp.residueLoadBulletTime = 0.0f;
            isLoadingBullet = false;
            animation.SetAnimBool(animation.animatorParameters.isLoadingBullet, false);
            co_return;
        }
        co_await engine::WaitFixedStep();
    }
}

// Cancels without touching bulletCount: a clip with 3 of 30 still holds 3. It also works when no
// reload is running.
void RoleWeaponHandling::StopLoadBullet() {
    RoleAnimationBinding& animation = role->animationBinding;
    role->StopRoutine(loadBulletRoutine);
    loadBulletRoutine = {};
    isLoadingBullet = false;
    animation.SetAnimBool(animation.animatorParameters.isLoadingBullet, false);
    if (role->roleProperty) role->roleProperty->residueLoadBulletTime = 0.0f;
}
