/*
 * Flies one pellet and settles what it touches. Shoot places the bullet, ties a pooled collider to
 * it and starts the movement; the collider then calls HitAction for each contact. An ignored
 * contact returns early and leaves the bullet flying, while a counted one goes through RoleWorld
 * for damage, then raises numbers, shows a spark and deactivates the bullet. Barriers passed on
 * the way are kept in acrossBarriers, because a later contact with a crouching role depends on
 * them.
 */
#include "Weapon/Bullet/BulletBase.h"

#include <cmath>
#include <string>

#include "Projectile/ProjectileBase.h"
#include "Role/IBarrier.h"
#include "Role/RoleController.h"
#include "Role/RoleEvents.h"
#include "Role/RoleWorld.h"
#include "Services/ObjectPoolManager.h"
#include "SpecialEffect/SpecialEffectBase.h"
#include "Tools/Frame/ScenePort.h"
#include "Weapon/Bullet/BulletCollider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {

bool IsRole(const engine::GameObject& object) {
    return object.CompareTag("Enemy") || object.CompareTag("Player");
}

// Shifts x and y by up to half a unit each, so numbers raised at one point spread out.
engine::Vector3 Jittered(engine::Vector3 at) {
    at.x += engine::Random::Range(-0.5f, 0.5f);
    at.y += engine::Random::Range(-0.5f, 0.5f);
    return at;
}

// Purely visual: with no pool manager, effect object or SpecialEffectBase it quietly shows
// nothing.
void ShowEffect(const char* name, engine::Vector3 at, engine::Vector3 dir, float duration) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* effect = pools ? pools->GetSpecialEffect(name) : nullptr;
    if (auto* sprite = effect ? effect->GetComponent<SpecialEffectBase>() : nullptr)
        sprite->StartAnimation(at, dir, dir.x <= 0.0f, duration, false);
}

}  // namespace

void BulletBase::Awake() {
    projectileBase = GetComponent<ProjectileBase>();
}

void BulletBase::Shoot(const BulletShot& shot) {
    // A reused bullet must not carry over barriers from its last flight, which could shield a role
    // wrongly.
    acrossBarriers.clear();
    // Must come before BindBullet, which moves the collider under the bullet's current position at
    // once.
    transform()->SetPosition(shot.startPos);
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
        if (engine::GameObject* colliderObject = pools->GetBulletCollider())
            if (auto* collider = colliderObject->GetComponent<BulletCollider>()) {
                // The callback holds a reference that is tested before use, and its own copy of
                // the shot, since the caller's shot may be gone by the time of a contact.
                engine::Ref<BulletBase> self(this);
                collider->BindBullet(gameObject(), [self, shot](engine::GameObject* hit) {
                    if (self) self->HitAction(shot, hit);
                });
            }
    if (projectileBase)
        projectileBase->InitStraightLineMove(shot.direction, kSpeed, kLifeTime, false, nullptr, nullptr);
}

void BulletBase::HitAction(const BulletShot& shot, engine::GameObject* hit) {
    engine::GameObject* shooter = shot.belonger.Get();
    if (!hit || hit == shooter) return;
    engine::Vector3 here = transform()->position();
    // Straight distance from the muzzle, used for both the barrier rule and the range rule.
    float travel = (here - shot.startPos).Magnitude();
    bool isBarrier = hit->CompareTag("Barrier");
    // A barrier within 1 unit of the muzzle never stops the shot, and a head shot passes over
    // barriers at any distance. Both are remembered for the cover test below.
    if (isBarrier && (travel <= 1.0f || shot.bodyPart == HumanBodyPart::头部)) {
        acrossBarriers.emplace_back(hit);
        return;
    }
    // Hits on the shooter's own side are ignored; if the shooter no longer exists, this test is
    // skipped.
    if (shooter && ((hit->CompareTag("Enemy") && shooter->CompareTag("Enemy")) ||
                    (hit->CompareTag("Player") && shooter->CompareTag("Player"))))
        return;
    bool isRole = IsRole(*hit);
    auto* controller = isRole ? hit->GetComponent<RoleController>() : nullptr;
    // Cover counts only for a role that is squatting or rescuing, and only from barriers this
    // bullet has already passed. One that covers the role's position lets the bullet fly on; a
    // standing role is hit regardless.
    if (controller && (controller->locomotion.isSquatting || controller->timedActions.isRescuing)) {
        engine::Vector3 at = hit->transform()->position();
        for (const auto& ref : acrossBarriers)
            if (IBarrier* barrier = IBarrier::Of(ref.Get()); barrier && barrier->IsCovering(at)) return;
    }
    bool isFrontal = controller && controller->IsHitedByFrontalAttack(shot.direction);
    int bodyAttack = shot.bodyAttack;
    int armorAttack = shot.armorAttack;
    // At exactly the range the attack is unchanged. Beyond it the bonus scales both values and the
    // cast drops the fraction: 15 with a bonus of -0.5 becomes 7.
    if (travel > shot.range) {
        bodyAttack = static_cast<int>(bodyAttack * (1.0f + shot.outofRangeAttackBonus));
        armorAttack = static_cast<int>(armorAttack * (1.0f + shot.outofRangeAttackBonus));
    }
    AttackInfo info;
    info.attacker = shooter;
    info.target = hit;
    info.isFrontalAttack = isFrontal;
    info.attackEntityType = AttackEntityType::bullet;
    info.attackBodyPart = shot.bodyPart;
    info.bulletLevel = shot.bulletLevel;
    info.bodyAttack = bodyAttack;
    info.armorAttack = armorAttack;
    info.headShotAttackBonus = shot.headShotAttackBonus;
    info.limbsHitAttackBonus = shot.limbsHitAttackBonus;
    RoleWorld* battle = FindPort<RoleWorld>(*this);
    // Without a RoleWorld a default result stands in, and the bullet still ends below.
    DamageResult result = battle ? battle->TakeDamage(info) : DamageResult{};

    bool isHead = shot.bodyPart == HumanBodyPart::头部;
    if (RoleEvents* overlay = RoleEvents::JumpTextListeners(gameObject()->scene())) {
        // Losses are negative deltas, so the sign is turned for display. One hit can raise both a
        // health and an armour number, each jittered separately.
        if (result.hpDelta < 0)
            overlay->jumpTextShown.Raise(std::to_string(-result.hpDelta), isHead ? 0xDB8860FFu : 0xEB2845FFu,
                                         Jittered(here));
        if (result.armorDelta < 0)
            overlay->jumpTextShown.Raise(std::to_string(-result.armorDelta),
                                         isHead ? 0x8860DBFFu : 0x466FDEFFu, Jittered(here));
        if (result.isInValidByFrontalImmortant)
            overlay->jumpTextShown.Raise("无效", 0x808080FFu, Jittered(here));
    }
    // A role whose frontal immunity voided the hit shows the barrier spark instead of the wound
    // effect. Objects that are neither role nor barrier show none.
    if (isRole) {
        if (result.isInValidByFrontalImmortant)
            ShowEffect("障碍物受击", here, shot.direction, 0.16f);
        else
            ShowEffect("人物受击", here, shot.direction, 0.2f);
    } else if (isBarrier) {
        ShowEffect("障碍物受击", here, shot.direction, 0.16f);
    }
    // Comes last, once the hit is settled. BulletCollider ignores contacts of an inactive bullet,
    // so one pellet does not score twice.
    if (projectileBase) projectileBase->Deactivate();
}
