// A test's link to the player's role: it notes each call by name and applies what the raid flow
// reads back (bullet level, weapon, clip and armour numbers) to the role's RoleProperty.
#pragma once

#include <string>
#include <vector>

#include "Raid/PlayerRoleLink.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class RoleProperty;

class PlayerRoleStandIn : public PlayerRoleLink {
  public:
    std::vector<std::string> calls;
    float fitnessAreaBasicMoveSpeedInfluence = 0.0f;
    bool isControlled = false;
    bool isAutoAiming = false;
    bool isFacingLeft = false;

    explicit PlayerRoleStandIn(engine::GameObject* mainPlayerRole);

    void ResetStatus() override;
    void TurnLeftOrRight(bool isLeft) override;
    void StartLoadBullet() override;
    void StopAttack() override;
    void StartAutoAiming() override;
    void SetFitnessAreaBasicMoveSpeedInfluence(float influence) override;
    void SetBulletLevel(int bulletLevel) override;
    void UseWeapon(const WeaponPropertyData& weaponPropertyData) override;
    void UseArmor(const ArmorPropertyData& armorPropertyData) override;
    void SetBackpackSkeleton(const BackpackPropertyData& backpackPropertyData) override;
    void HideProp() override;
    void StartPlayerRoleControl() override;
    void StopPlayerRoleControl() override;
    void BindHPBar(bool isTeammate) override;
    void InitTeammate(const EnemyConfig* enemyConfig) override;

    int Count(const std::string& call) const;

  private:
    engine::Ref<engine::GameObject> role;
    RoleProperty* Property();
};
