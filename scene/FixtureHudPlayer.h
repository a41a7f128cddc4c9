// The hud-fixture scene's player role made of plain values (its tests drive it): it keeps what the HUD
// sets and counts what the HUD asks.
#pragma once

#include <vector>

#include "DataConfig/WeaponConfig.h"
#include "UI/Hud/HudPlayerModel.h"

// Stands in for the player's role with no simulation behind it: getters return public fields that
// a test sets, and action calls add their name to actions. Only auto aim, the two attack presses
// and the last throw also change a field, so the HUD's next read or the test can see them. No time
// passes here, so timers and bullets keep their values until a test changes them.
class FixtureHudPlayer : public HudPlayerModel {
  public:
    int bulletCount = 0;
    int clipCapacity = 0;
    int weaponType = 1;
    bool hasWeapon = true;
    WeaponConfig weapon;
    float rollCooldownTimer = 0.0f;
    // Starts at 1 and not 0, so that dividing the timer by it is defined from the start.
    float rollCooldown = 1.0f;
    bool isAutoAiming = false;
    int attackControlType = 0;
    bool isPressAttackLeft = false;
    bool isPressAttackRight = false;
    bool hasShownTeammate = false;
    bool isCanRescue = false;
    // Names of the actions asked for, in order.
    std::vector<std::string> actions;
    // Point and type of the latest throw only; an earlier one survives just as a name in actions.
    engine::Vector3 lastThrowPoint;
    AmmunitionType lastThrowType = AmmunitionType::none;

    int BulletCount() const override { return bulletCount; }
    int ClipCapacity() const override { return clipCapacity; }
    int WeaponType() const override { return weaponType; }
    // Points at the field itself, so a test's edits show at once and the pointer is good for as
    // long as this object lives. Clearing hasWeapon gives null while the row keeps its values.
    const WeaponConfig* Weapon() const override { return hasWeapon ? &weapon : nullptr; }
    float RollCooldownTimer() const override { return rollCooldownTimer; }
    float RollCooldown() const override { return rollCooldown; }
    bool IsAutoAiming() const override { return isAutoAiming; }
    // Logs the request without starting the cooldown.
    void Roll() override { actions.push_back("Roll"); }
    void StartLoadBullet() override { actions.push_back("StartLoadBullet"); }
    void StartAimingOrStopAiming() override { actions.push_back("StartAimingOrStopAiming"); }
    void SquatOrStopSquat() override { actions.push_back("SquatOrStopSquat"); }
    void StartAutoAiming() override {
        isAutoAiming = true;
        actions.push_back("StartAutoAiming");
    }
    void StopAutoAiming() override {
        isAutoAiming = false;
        actions.push_back("StopAutoAiming");
    }
    void StartThrowAmmunition(engine::Vector3 point, AmmunitionType type) override {
        lastThrowPoint = point;
        lastThrowType = type;
        actions.push_back("StartThrowAmmunition");
    }
    int AttackControlType() const override { return attackControlType; }
    // Held state only, with no entry in actions: a press and release between two checks leaves no
    // trace.
    void SetPressAttackLeft(bool isPressed) override { isPressAttackLeft = isPressed; }
    void SetPressAttackRight(bool isPressed) override { isPressAttackRight = isPressed; }
    void TryRecover() override { actions.push_back("TryRecover"); }
    void TryRepairArmor() override { actions.push_back("TryRepairArmor"); }
    void TryRescue() override { actions.push_back("TryRescue"); }
    bool HasShownTeammate() const override { return hasShownTeammate; }
    bool IsCanRescueTeammate() const override { return isCanRescue; }
};
