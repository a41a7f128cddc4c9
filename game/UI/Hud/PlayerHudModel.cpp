// Reads go to the role's parts as they are now; a role that is gone reads as empty and acts on nothing.
#include "UI/Hud/PlayerHudModel.h"

#include "Battle/BattleManager.h"
#include "Grid/WeaponPropertyData.h"
#include "Role/Control/PlayerControl.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "engine/core/GameObject.h"

namespace {

// Downed is the state between the two death flags: IsDead already holds and IsDeadEntirely does
// not yet. A null property counts as not downed, so a GetComponent result can be passed in
// unchecked.
bool IsDowned(const RoleProperty* property) {
    return property && property->IsDead() && !property->IsDeadEntirely();
}

}  // namespace

// The reference and the component are looked up again on every call and never cached, so a role
// swapped in by the scene is used from the next call on. Null means either that the role is gone
// or that it lacks the component, and callers have to check for it.
RoleProperty* PlayerHudModel::Property() const {
    engine::GameObject* object = player.Get();
    return object ? object->GetComponent<RoleProperty>() : nullptr;
}

RoleController* PlayerHudModel::Controller() const {
    engine::GameObject* object = player.Get();
    return object ? object->GetComponent<RoleController>() : nullptr;
}

PlayerControl* PlayerHudModel::Control() const {
    engine::GameObject* object = player.Get();
    return object ? object->GetComponent<PlayerControl>() : nullptr;
}

int PlayerHudModel::BulletCount() const {
    RoleProperty* p = Property();
    return p ? p->bulletCount : 0;
}

int PlayerHudModel::ClipCapacity() const {
    RoleProperty* p = Property();
    return p ? p->clipCapacity : 0;
}

// Without a role this gives 0, the same value as the sabre, so the result alone does not tell the
// two apart.
int PlayerHudModel::WeaponType() const {
    RoleProperty* p = Property();
    return p ? static_cast<int>(p->weaponType) : 0;
}

// The id of the weapon in hand is the key into the config table. A missing role, a role without
// weapon data and an absent config manager all end in nullptr before the lookup.
const WeaponConfig* PlayerHudModel::Weapon() const {
    RoleProperty* p = Property();
    auto* config = DataConfigManager::Instance();
    if (!p || !p->weaponPropertyData || !config) return nullptr;
    return config->GetWeaponConfig(p->weaponPropertyData->weaponId);
}

float PlayerHudModel::RollCooldownTimer() const {
    RoleController* c = Controller();
    return c ? c->locomotion.rollCooldownTimer : 0.0f;
}

// A missing role gives 0 here and for the timer, so code that divides one by the other has to rule
// out a zero cooldown first.
float PlayerHudModel::RollCooldown() const {
    RoleController* c = Controller();
    return c ? c->locomotion.rollCooldown : 0.0f;
}

bool PlayerHudModel::IsAutoAiming() const {
    RoleController* c = Controller();
    return c && c->locomotion.isAutoAiming;
}

void PlayerHudModel::Roll() {
    if (auto* c = Controller()) c->Roll();
}

void PlayerHudModel::StartLoadBullet() {
    if (auto* c = Controller()) c->StartLoadBullet();
}

void PlayerHudModel::StartAimingOrStopAiming() {
    if (auto* c = Controller()) c->StartAimingOrStopAiming();
}

void PlayerHudModel::SquatOrStopSquat() {
    if (auto* c = Controller()) c->SquatOrStopSquat();
}

void PlayerHudModel::StartAutoAiming() {
    if (auto* c = Controller()) c->StartAutoAiming();
}

void PlayerHudModel::StopAutoAiming() {
    if (auto* c = Controller()) c->StopAutoAiming();
}

// Unlike the other actions this one bypasses the role's controller; with no battle present the
// throw is dropped.
void PlayerHudModel::StartThrowAmmunition(engine::Vector3 point, AmmunitionType ammunitionType) {
    // The throw itself is the battle's.
    if (BattleManager* battle = BattleManager::Instance())
        battle->StartThrowAmmunition(player.Get(), point, ammunitionType);
}

int PlayerHudModel::AttackControlType() const {
    PlayerControl* control = Control();
    return control ? static_cast<int>(control->attackControlType) : 0;
}

// Only the held state is stored, and it keeps the last value written, so a release has to send
// false just as a press sends true.
void PlayerHudModel::SetPressAttackLeft(bool isPressed) {
    if (auto* control = Control()) control->isPressAttackLeft = isPressed;
}

void PlayerHudModel::SetPressAttackRight(bool isPressed) {
    if (auto* control = Control()) control->isPressAttackRight = isPressed;
}

void PlayerHudModel::TryRecover() {
    if (auto* control = Control()) control->TryRecover();
}

void PlayerHudModel::TryRepairArmor() {
    if (auto* control = Control()) control->TryRepairArmor();
}

void PlayerHudModel::TryRescue() {
    if (auto* control = Control()) control->TryRescue();
}

// Asking the hierarchy, not just the object's own flag, makes a teammate hidden through a parent
// count as not shown.
bool PlayerHudModel::HasShownTeammate() const {
    engine::GameObject* object = teammate.Get();
    return object && object->activeInHierarchy();
}

bool PlayerHudModel::IsCanRescueTeammate() const {
    engine::GameObject* rescuer = player.Get();
    engine::GameObject* target = teammate.Get();
    if (!rescuer || !target || !rescuer->activeInHierarchy() || !target->activeInHierarchy()) return false;
    // The battle arbitrates rescues; without it (HUD fixtures) the same rule is read off the roles.
    if (BattleManager* battle = BattleManager::Instance()) return battle->IsCanRescue(rescuer, target);
    // The fallback needs a rescuer that is not dead and a target that is downed; a target that is
    // dead entirely is refused.
    auto* rescuerProperty = rescuer->GetComponent<RoleProperty>();
    auto* targetProperty = target->GetComponent<RoleProperty>();
    if (!rescuerProperty || rescuerProperty->IsDead() || !IsDowned(targetProperty)) return false;
    // The limit is inclusive: at 1.5 apart the rescue is allowed, at 1.6 it is not.
    return engine::Vector3::Distance(rescuer->transform()->position(), target->transform()->position()) <=
           rescueDistance;
}
