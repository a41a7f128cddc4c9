/*
 * Turns a landed throwable into pooled objects that do its work. Drop chooses by ammunition type,
 * TakeAt fetches and places an object, and Hold keeps it there with callbacks for a touch and for
 * the end of its time. The flash and the stun act straight on what they touch, while a grenade
 * waits out its fuse before Explode, which a bang snap reaches at once, and Blast then deals the
 * damage. Nothing is stored here: thrower and position travel inside the callbacks.
 */
#include "Projectile/AmmunitionLanding.h"

#include <string>

#include "Projectile/MolotovCocktailFire.h"
#include "Projectile/ProjectileBase.h"
#include "Role/IAIControl.h"
#include "Role/RoleController.h"
#include "Role/RoleEvents.h"
#include "Role/RoleWorld.h"
#include "Services/AudioManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer2D.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kHeldSpeed = 0.01f;

// Takes the bare clip name: "shoulei" loads "Audios/其他/shoulei". Without an audio manager it stays
// silent.
void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayEffect(engine::AudioClip::Load(std::string("Audios/其他/") + name), 1.0f, 5);
}

// Gives null when there is no pool manager or the pool hands out nothing. Hold accepts that null;
// code that uses the object directly has to test it.
GameObject* TakeAt(const char* poolName, Vector3 at) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    GameObject* object = pools ? pools->GetProjectile(poolName) : nullptr;
    if (object) object->transform()->SetPosition(at);
    return object;
}

// Held in place: a straight flight upward at a crawl for its life time.
void Hold(GameObject* object, float lifeTime, ProjectileBase::HitAction hit,
          ProjectileBase::EndMoveAction end) {
    if (auto* projectile = object ? object->GetComponent<ProjectileBase>() : nullptr)
        projectile->InitStraightLineMove(kUp, kHeldSpeed, lifeTime, false, std::move(hit), std::move(end));
}

// An enemy is told through its AI, the player through the scene's event; other tags are ignored.
void Flash(GameObject* touched) {
    if (!touched) return;
    if (touched->CompareTag("Enemy")) {
        if (IAIControl* ai = IAIControl::Of(touched)) ai->OnHitByFlashBomb();
    } else if (touched->CompareTag("Player")) {
        if (RoleEvents* events = RoleEvents::Of(touched->scene())) events->playerFlashed.Raise();
    }
}

// The tag decides, not the side, so a thrower standing in the stun is dizzied as well.
void Stun(GameObject* touched) {
    if (!touched || !(touched->CompareTag("Player") || touched->CompareTag("Enemy"))) return;
    if (auto* controller = touched->GetComponent<RoleController>())
        controller->StartDizzy(AmmunitionLanding::kStunSeconds);
}

// Moves a number by up to half a unit on x and y so that several do not cover each other: from (3,
// 2) it lands within 2.5 to 3.5 and 1.5 to 2.5. The depth is kept.
Vector3 Jittered(Vector3 at) {
    at.x += engine::Random::Range(-0.5f, 0.5f);
    at.y += engine::Random::Range(-0.5f, 0.5f);
    return at;
}

}  // namespace

// Null for a type without a flying object, so the caller has to test the result before using it as
// a pool name.
const char* AmmunitionLanding::FlyingName(AmmunitionType ammunitionType) {
    switch (ammunitionType) {
        case AmmunitionType::molotovCocktail:
            return "燃烧瓶";
        case AmmunitionType::flashBomb:
            return "闪光弹";
        case AmmunitionType::grenade:
            return "手雷";
        case AmmunitionType::bangSnap:
            return "摔炮";
        case AmmunitionType::highExplosiveShell:
            return "震撼弹";
        default:
            return nullptr;
    }
}

void AmmunitionLanding::Drop(engine::Ref<GameObject> thrower, AmmunitionType ammunitionType, Vector3 dropPos,
                             Vector3 aimedPos) {
    switch (ammunitionType) {
        case AmmunitionType::molotovCocktail: {
            GameObject* fire = TakeAt("燃烧瓶火焰", dropPos);
            // The fire times itself through its animation and routine, so it needs StartBurning
            // and no Hold.
            if (auto* burning = fire ? fire->GetComponent<MolotovCocktailFire>() : nullptr)
                burning->StartBurning();
            PlaySound("ranshaoping");
            break;
        }
        case AmmunitionType::flashBomb:
            Hold(TakeAt("闪光弹爆炸", dropPos), kEffectLifeTime, Flash, nullptr);
            PlaySound("shanguangdan");
            break;
        case AmmunitionType::grenade: {
            PlaySound("shouleiluodi_vorlak");
            GameObject* grenade = TakeAt("手雷", dropPos);
            // The explosion hangs on this object's end callback, so without the object there is
            // neither a warning nor a blast.
            if (!grenade) break;
            if (auto* renderer = grenade->GetComponent<engine::Renderer2D>())
                renderer->SetSortingLayerName("Indicator");
            // No hit action, so touching the lying grenade does nothing. When the fuse ends, the
            // blast is placed at dropPos and not at the position the callback receives, so the
            // slow drift does not move it.
            Hold(grenade, kGrenadeFuse, nullptr,
                 [thrower, dropPos](Vector3) { Explode(thrower, dropPos, true); });
            // Looked up from the grenade, because the thrower may be gone by now.
            if (RoleWorld* battle = FindPort<RoleWorld>(grenade))
                battle->OnAmmunitionThrow(thrower.Get(), grenade, aimedPos);
            break;
        }
        case AmmunitionType::bangSnap:
            // No object on the ground and no fuse: the explosion appears in the same call.
            Explode(thrower, dropPos, false);
            PlaySound("shuaipao");
            break;
        case AmmunitionType::highExplosiveShell:
            Hold(TakeAt("震撼弹爆炸", dropPos), kEffectLifeTime, Stun, nullptr);
            PlaySound("zhenhandan");
            break;
        case AmmunitionType::none:
            break;
    }
}

// The thrower is resolved at each touch, not now. If it has gone by then, the damage simply
// carries a null attacker.
void AmmunitionLanding::Explode(engine::Ref<GameObject> thrower, Vector3 at, bool isGrenade) {
    Hold(
        TakeAt("手雷爆炸", at), kEffectLifeTime,
        [thrower, isGrenade](GameObject* touched) { Blast(thrower.Get(), touched, isGrenade); }, nullptr);
}

// Runs for one touched object at a time. Grenade and bang snap share it and differ in entity type
// and in armor attack, 100 against 70.
void AmmunitionLanding::Blast(GameObject* thrower, GameObject* touched, bool isGrenade) {
    if (!touched) return;
    if (isGrenade) PlaySound("shoulei");
    AttackInfo info;
    info.attacker = thrower;
    info.target = touched;
    info.attackEntityType = isGrenade ? AttackEntityType::grenade : AttackEntityType::bangSnap;
    info.attackBodyPart = HumanBodyPart::躯干;
    info.armorAttack = isGrenade ? kGrenadeArmorAttack : kBangSnapArmorAttack;
    RoleWorld* battle = FindPort<RoleWorld>(touched);
    DamageResult result = battle ? battle->TakeDamage(info) : DamageResult{};
    RoleEvents* overlay = RoleEvents::JumpTextListeners(touched->scene());
    // The damage is already dealt at this point; without listeners only the numbers are left out.
    if (!overlay) return;
    Vector3 at = touched->transform()->position();
    // Losses come as negative values and are shown without the sign: -35 appears as "35". A hit
    // that costs both health and armor shows two numbers, each in its own color and with its own
    // offset, and a zero shows none.
    if (result.hpDelta < 0)
        overlay->jumpTextShown.Raise(std::to_string(-result.hpDelta), 0xEB2845FFu, Jittered(at));
    if (result.armorDelta < 0)
        overlay->jumpTextShown.Raise(std::to_string(-result.armorDelta), 0x466FDEFFu, Jittered(at));
}
