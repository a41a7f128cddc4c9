// The player's and the teammate's roles of the scene as the raid flow drives them: the player's
// controller, role, look and input, the overhead bars from the pool, and the teammate's set-up.
#pragma once

#include "Raid/PlayerRoleLink.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class MainPlayer;
class RoleController;
class SkeletonController;
class PlayerControl;

class ScenePlayerRoleLink : public PlayerRoleLink {
  public:
    ScenePlayerRoleLink(engine::GameObject* mainPlayerRole, engine::GameObject* teammateRole);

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

  private:
    template <class T>
    T* PlayerPart() const;

    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> teammate;
};
