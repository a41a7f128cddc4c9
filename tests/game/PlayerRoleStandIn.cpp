// The player's role stand-in: call notes, and the role's own number rules for what the raid flow reads back.
#include "game/PlayerRoleStandIn.h"

#include <memory>

#include "Grid/ArmorPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "Raid/GameManager.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "engine/core/GameObject.h"

// Notes each request to the role by name, in call order, and mirrors only the results that are
// read back. Flags and the speed influence are kept in this object, while bullets, weapon and
// armour numbers go to the RoleProperty of the linked role. If that role or its component is gone,
// the note is still made and the numbers are skipped.
PlayerRoleStandIn::PlayerRoleStandIn(engine::GameObject* mainPlayerRole) : role(mainPlayerRole) {}

// Looked up at each use and not kept, so a role that has gone or lacks the component gives null;
// callers test for it before writing.
RoleProperty* PlayerRoleStandIn::Property() {
    engine::GameObject* object = role.Get();
    return object ? object->GetComponent<RoleProperty>() : nullptr;
}

void PlayerRoleStandIn::ResetStatus() {
    calls.emplace_back("ResetStatus");
    isAutoAiming = false;
}

void PlayerRoleStandIn::TurnLeftOrRight(bool isLeft) {
    calls.emplace_back("TurnLeftOrRight");
    isFacingLeft = isLeft;
}

void PlayerRoleStandIn::StartLoadBullet() {
    calls.emplace_back("StartLoadBullet");
    // Loading is complete within the call: with 3 bullets in a clip of 30 the count is 30 at once,
    // with no frame in between.
    if (RoleProperty* property = Property()) property->bulletCount = property->clipCapacity;
}

void PlayerRoleStandIn::StopAttack() {
    calls.emplace_back("StopAttack");
}

void PlayerRoleStandIn::StartAutoAiming() {
    calls.emplace_back("StartAutoAiming");
    isAutoAiming = true;
}

void PlayerRoleStandIn::SetFitnessAreaBasicMoveSpeedInfluence(float influence) {
    calls.emplace_back("SetFitnessAreaBasicMoveSpeedInfluence");
    fitnessAreaBasicMoveSpeedInfluence = influence;
}

void PlayerRoleStandIn::SetBulletLevel(int bulletLevel) {
    calls.emplace_back("SetBulletLevel");
    if (RoleProperty* property = Property()) property->SetBulletLevel(bulletLevel);
}

void PlayerRoleStandIn::UseWeapon(const WeaponPropertyData& weaponPropertyData) {
    calls.emplace_back("UseWeapon");
    if (RoleProperty* property = Property()) property->UseWeaponNumbers(weaponPropertyData);
}

void PlayerRoleStandIn::UseArmor(const ArmorPropertyData& armorPropertyData) {
    calls.emplace_back("UseArmor");
    if (RoleProperty* property = Property()) property->UseArmorNumbers(armorPropertyData);
}

void PlayerRoleStandIn::SetBackpackSkeleton(const BackpackPropertyData&) {
    // Only the note is kept; the backpack data is not read.
    calls.emplace_back("SetBackpackSkeleton");
}

void PlayerRoleStandIn::HideProp() {
    calls.emplace_back("HideProp");
}

void PlayerRoleStandIn::StartPlayerRoleControl() {
    calls.emplace_back("StartPlayerRoleControl");
    isControlled = true;
}

void PlayerRoleStandIn::StopPlayerRoleControl() {
    calls.emplace_back("StopPlayerRoleControl");
    isControlled = false;
}

void PlayerRoleStandIn::BindHPBar(bool isTeammate) {
    // The note depends on the argument, so counting "BindHPBar" finds nothing; use one of these
    // two names.
    calls.emplace_back(isTeammate ? "BindTeammateHPBar" : "BindPlayerHPBar");
}

void PlayerRoleStandIn::InitTeammate(const EnemyConfig*) {
    calls.emplace_back("InitTeammate");
    // As the teammate's Init does first: a living teammate of 100 HP, or it would be left behind at once.
    auto* game = GameManager::Instance();
    // The teammate comes from the GameManager, not from the linked role. Without a manager,
    // teammate or property, the call only leaves its note.
    engine::GameObject* teammate = game ? game->teammateRole().Get() : nullptr;
    if (auto* property = teammate ? teammate->GetComponent<RoleProperty>() : nullptr)
        property->TestOriginalRoleConfig();
}

// Compares whole names and ignores arguments: after StopAttack, HideProp, StopAttack the count for
// StopAttack is 2, and a name not noted gives 0.
int PlayerRoleStandIn::Count(const std::string& call) const {
    int count = 0;
    for (const auto& c : calls)
        if (c == call) ++count;
    return count;
}
