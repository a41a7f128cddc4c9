// The HUD's view of the player's role of the scene: its numbers, its controller and its input, and
// whether the teammate beside it can be rescued.
#pragma once

#include "UI/Hud/HudPlayerModel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class RoleProperty;
class RoleController;
class PlayerControl;

// A component of the scene, so the HUD's pointer to it lives as long as the HUD.
class PlayerHudModel : public engine::ComponentOf<PlayerHudModel>, public HudPlayerModel {
  public:
    // How near the player must stand to a downed teammate to rescue it.
    static constexpr float rescueDistance = 1.5f;

    // Set by the scene.
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> teammate;

    int BulletCount() const override;
    int ClipCapacity() const override;
    int WeaponType() const override;
    const WeaponConfig* Weapon() const override;

    float RollCooldownTimer() const override;
    float RollCooldown() const override;
    bool IsAutoAiming() const override;
    void Roll() override;
    void StartLoadBullet() override;
    void StartAimingOrStopAiming() override;
    void SquatOrStopSquat() override;
    void StartAutoAiming() override;
    void StopAutoAiming() override;
    void StartThrowAmmunition(engine::Vector3 point, AmmunitionType ammunitionType) override;

    int AttackControlType() const override;
    void SetPressAttackLeft(bool isPressed) override;
    void SetPressAttackRight(bool isPressed) override;
    void TryRecover() override;
    void TryRepairArmor() override;
    void TryRescue() override;

    bool HasShownTeammate() const override;
    bool IsCanRescueTeammate() const override;

  private:
    RoleProperty* Property() const;
    RoleController* Controller() const;
    PlayerControl* Control() const;
};
