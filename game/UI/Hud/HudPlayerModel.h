// What the interface reads from and asks of the player's role (its numbers, its controller and its
// input). PlayerHudModel answers it in the game; the hud-fixture scene has its own.
#pragma once

#include <functional>

#include "DataConfig/PropConfig.h"
#include "engine/core/MathTypes.h"

class WeaponConfig;

class HudPlayerModel {
  public:
    virtual ~HudPlayerModel() = default;

    // RoleProperty
    virtual int BulletCount() const = 0;
    virtual int ClipCapacity() const = 0;
    // 0 is the sabre.
    virtual int WeaponType() const = 0;
    // The record of the weapon in hand; nullptr when the table has none.
    virtual const WeaponConfig* Weapon() const = 0;

    // RoleController
    virtual float RollCooldownTimer() const = 0;
    virtual float RollCooldown() const = 0;
    virtual bool IsAutoAiming() const = 0;
    virtual void Roll() = 0;
    virtual void StartLoadBullet() = 0;
    virtual void StartAimingOrStopAiming() = 0;
    virtual void SquatOrStopSquat() = 0;
    virtual void StartAutoAiming() = 0;
    virtual void StopAutoAiming() = 0;
    virtual void StartThrowAmmunition(engine::Vector3 point, AmmunitionType ammunitionType) = 0;

    // PlayerControl: 0 two fire buttons, 1 one.
    virtual int AttackControlType() const = 0;
    virtual void SetPressAttackLeft(bool isPressed) = 0;
    virtual void SetPressAttackRight(bool isPressed) = 0;
    virtual void TryRecover() = 0;
    virtual void TryRepairArmor() = 0;
    virtual void TryRescue() = 0;

    // The teammate exists and is shown, and BattleManager.IsCanRescue holds for the pair.
    virtual bool HasShownTeammate() const = 0;
    virtual bool IsCanRescueTeammate() const = 0;
};
