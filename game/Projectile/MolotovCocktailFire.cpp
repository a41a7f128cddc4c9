/*
 * Moves a fire patch through its phases, driven by animation events and one routine. StartBurning
 * shows the burst, whose end event starts BurningRoutine; that ticks the damage and switches to
 * the fading, whose end event deactivates the object. Trigger callbacks only keep two contact
 * lists, which Tick reads. OnDisable empties the lists and resets the phase, so a pooled object
 * begins its next use clean.
 */
#include "Projectile/MolotovCocktailFire.h"

#include <algorithm>
#include <string>

#include "Role/Buff/BuffMoudle.h"
#include "Role/IBarrier.h"
#include "Role/RoleEvents.h"
#include "Role/RoleWorld.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"

namespace {

using RefList = std::vector<engine::Ref<engine::GameObject>>;

// Keeps an object in the list once even when several of its colliders touch the fire, so a tick
// hits it a single time.
void AddOnce(RefList& list, engine::GameObject* object) {
    for (const auto& ref : list)
        if (ref.Get() == object) return;
    list.emplace_back(object);
}

void Remove(RefList& list, engine::GameObject* object) {
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [object](const engine::Ref<engine::GameObject>& r) { return r.Get() == object; }),
        list.end());
}

}  // namespace

void MolotovCocktailFire::Awake() {
    ProjectileBase::Awake();
    animator = GetComponent<engine::Animator>();
    if (animator) {
        // Both handlers are registered with this as their owner, which is how OnDestroy takes them
        // off together.
        animator->AddEventHandler("OnCompleteBomb", this, [this] { OnCompleteBomb(); });
        animator->AddEventHandler("OnCompleteFadingAway", this, [this] { OnCompleteFadingAway(); });
    }
}

void MolotovCocktailFire::OnDestroy() {
    if (animator) animator->RemoveEventHandlers(this);
}

void MolotovCocktailFire::OnDisable() {
    impactingRoleObjs.clear();
    impactingBarrierObjs.clear();
    // With the phase at -1, an animation event that still arrives is ignored by both handlers.
    phase = -1;
    ProjectileBase::OnDisable();
}

// The phase moves on even when the template has no controller for it; the animator then just keeps
// its current look.
void MolotovCocktailFire::SetController(int index) {
    phase = index;
    if (animator && index < static_cast<int>(animatorController.size()))
        animator->SetController(animatorController[static_cast<size_t>(index)]);
}

void MolotovCocktailFire::StartBurning() {
    SetController(0);
}

void MolotovCocktailFire::OnCompleteBomb() {
    // Only the burst's own end counts. A repeated event finds phase 1 and cannot start a second
    // routine, which would double the damage.
    if (phase != 0) return;
    SetController(1);
    StartRoutine(BurningRoutine());
}

engine::Routine MolotovCocktailFire::BurningRoutine() {
    // The wait comes before every tick but the first, so the ticks fall at 0, 1 and 2 seconds and
    // the fading begins at 3.
    for (int tick = 0; tick < 3; ++tick) {
        if (tick > 0) co_await engine::WaitSeconds(1.0f);
        Tick();
    }
    co_await engine::WaitSeconds(1.0f);
    SetController(2);
}

void MolotovCocktailFire::Tick() {
    RoleWorld* battle = FindPort<RoleWorld>(*this);
    // A copy: a hit may down or hide a role, which ends its contact.
    RefList roles = impactingRoleObjs;
    for (const auto& ref : roles) {
        engine::GameObject* role = ref.Get();
        // A role hidden or destroyed by an earlier hit of this same loop is still in the copy and
        // is skipped here.
        if (!role || !role->activeInHierarchy()) continue;
        AttackInfo info;
        // No attacker is set, so the damage is not credited to a thrower.
        info.target = role;
        info.attackEntityType = AttackEntityType::fire;
        info.attackBodyPart = HumanBodyPart::躯干;
        info.bodyAttack = kBodyAttack;
        DamageResult result = battle ? battle->TakeDamage(info) : DamageResult{};
        // Shows the health really lost, which need not equal kBodyAttack; no loss shows no number.
        if (result.hpDelta < 0)
            if (RoleEvents* overlay = RoleEvents::JumpTextListeners(gameObject()->scene())) {
                engine::Vector3 at = role->transform()->position();
                at.x += engine::Random::Range(-0.5f, 0.5f);
                at.y += engine::Random::Range(-0.5f, 0.5f);
                overlay->jumpTextShown.Raise(std::to_string(-result.hpDelta), 0xEB2845FFu, at);
            }
        // Does not depend on the hit having cost health.
        if (auto* buffs = role->GetComponent<BuffMoudle>()) buffs->AddBuff(kBurningBuffId, 1, 1, nullptr);
    }
    for (const auto& ref : impactingBarrierObjs)
        if (IBarrier* barrier = IBarrier::Of(ref.Get()); barrier && barrier->IsCombustible())
            barrier->SetBurning();
}

void MolotovCocktailFire::OnCompleteFadingAway() {
    // Only the fading phase may send the object back, so a stray event cannot end a fire that
    // still burns.
    if (phase != 2) return;
    Deactivate();
}

// Only records the contact by tag; damage waits for the next tick. A role that walks in during the
// burst is therefore hit by the first one.
void MolotovCocktailFire::OnTriggerContact(engine::Collider2D& other) {
    engine::GameObject* object = other.gameObject();
    if (object->CompareTag("Enemy") || object->CompareTag("Player"))
        AddOnce(impactingRoleObjs, object);
    else if (object->CompareTag("Barrier"))
        AddOnce(impactingBarrierObjs, object);
}

// A role that leaves between two ticks is spared the next.
void MolotovCocktailFire::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject* object = other.gameObject();
    if (object->CompareTag("Enemy") || object->CompareTag("Player"))
        Remove(impactingRoleObjs, object);
    else if (object->CompareTag("Barrier"))
        Remove(impactingBarrierObjs, object);
}
