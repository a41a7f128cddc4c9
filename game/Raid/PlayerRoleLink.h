// What the raid flow asks of the player's role and the teammate's role beyond their numbers: actions,
// looks, input and overhead bars. The roles implement it; GameManager keeps every such call behind it.
#pragma once

class WeaponPropertyData;
class ArmorPropertyData;
class BackpackPropertyData;
class EnemyConfig;

class PlayerRoleLink {
  public:
    virtual ~PlayerRoleLink() = default;

    // Main role: RoleController.
    virtual void ResetStatus() = 0;
    virtual void TurnLeftOrRight(bool isLeft) = 0;
    virtual void StartLoadBullet() = 0;
    virtual void StopAttack() = 0;
    virtual void StartAutoAiming() = 0;
    virtual void SetFitnessAreaBasicMoveSpeedInfluence(float influence) = 0;
    // Main role: RoleBase (its bullet level and pellets, weapon and armour numbers).
    virtual void SetBulletLevel(int bulletLevel) = 0;
    virtual void UseWeapon(const WeaponPropertyData& weaponPropertyData) = 0;
    virtual void UseArmor(const ArmorPropertyData& armorPropertyData) = 0;
    // Main role: SkeletonController.
    virtual void SetBackpackSkeleton(const BackpackPropertyData& backpackPropertyData) = 0;
    virtual void HideProp() = 0;
    // Main role: PlayerControl.
    virtual void StartPlayerRoleControl() = 0;
    virtual void StopPlayerRoleControl() = 0;
    // Overhead bars from the pool: the player's, or the teammate's.
    virtual void BindHPBar(bool isTeammate) = 0;
    // Teammate: takes the matched loadout (null: HP only).
    virtual void InitTeammate(const EnemyConfig* enemyConfig) = 0;
};
