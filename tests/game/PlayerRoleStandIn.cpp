// The player's role stand-in: call notes plus the numbers the raid flow reads back.
#include "game/PlayerRoleStandIn.h"

#include <memory>

#include "Grid/ArmorPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "Raid/GameManager.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "engine/core/GameObject.h"

PlayerRoleStandIn::PlayerRoleStandIn(engine::GameObject* mainPlayerRole) : role(mainPlayerRole) {}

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
    RoleProperty* property = Property();
    if (!property) return;
    property->bulletLevel = bulletLevel;
    const WeaponConfig* weapon = nullptr;
    if (property->weaponPropertyData)
        if (auto* config = DataConfigManager::Instance())
            weapon = config->GetWeaponConfig(property->weaponPropertyData->weaponId);
    property->bulletPelletCount = weapon ? weapon->GetBulletPelletCount(bulletLevel) : 1;
}

void PlayerRoleStandIn::UseWeapon(const WeaponPropertyData& weaponPropertyData) {
    calls.emplace_back("UseWeapon");
    RoleProperty* property = Property();
    if (!property) return;
    property->weaponPropertyData = std::make_shared<WeaponPropertyData>(weaponPropertyData);
    property->weaponType = weaponPropertyData.weaponType;
    bool isSabre = weaponPropertyData.weaponType == WeaponType::军刀;
    property->clipCapacity = isSabre ? 0 : weaponPropertyData.RealClipCapacity();
    property->bulletCount = property->clipCapacity;
}

void PlayerRoleStandIn::UseArmor(const ArmorPropertyData& armorPropertyData) {
    calls.emplace_back("UseArmor");
    RoleProperty* property = Property();
    if (!property) return;
    property->armorPropertyData = std::make_shared<ArmorPropertyData>(armorPropertyData);
    property->armorLevel = armorPropertyData.armorLevel;
    property->maxArmor = static_cast<int32_t>(armorPropertyData.maxArmorValue);
    property->currentArmor = static_cast<int32_t>(armorPropertyData.currentArmorValue);
}

void PlayerRoleStandIn::SetBackpackSkeleton(const BackpackPropertyData&) {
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
    calls.emplace_back(isTeammate ? "BindTeammateHPBar" : "BindPlayerHPBar");
}

void PlayerRoleStandIn::InitTeammate(const EnemyConfig*) {
    calls.emplace_back("InitTeammate");
    // As the teammate's Init does first: a living teammate of 100 HP, or it would be left behind at once.
    auto* game = GameManager::Instance();
    engine::GameObject* teammate = game ? game->teammateRole.Get() : nullptr;
    if (auto* property = teammate ? teammate->GetComponent<RoleProperty>() : nullptr)
        property->TestOriginalRoleConfig();
}

int PlayerRoleStandIn::Count(const std::string& call) const {
    int count = 0;
    for (const auto& c : calls)
        if (c == call) ++count;
    return count;
}
