// A role's weapon in use: the fire input, gun shots with their pellets, the sabre and the AI's
// melee swing, and reloading the clip.
#pragma once

#include "DataConfig/HumanBodyPart.h"
#include "engine/core/Routine.h"

class RoleController;

class RoleWeaponHandling {
  public:
    explicit RoleWeaponHandling(RoleController& role) : role(&role) {}
    RoleWeaponHandling(const RoleWeaponHandling&) = delete;
    RoleWeaponHandling& operator=(const RoleWeaponHandling&) = delete;

    bool isRunShotDelay = false;
    bool isAttacking = false;
    bool isInputAttackLeft = false;
    bool isInputAttackRight = false;
    engine::RoutineHandle attackRoutine;
    bool isCloseAttacking = false;
    engine::RoutineHandle closeAttackRoutine;
    bool isLoadingBullet = false;
    engine::RoutineHandle loadBulletRoutine;

    bool IsWeaponMelee() const;
    void CheckAttack();
    void AttackLeftForward();
    void AttackRightForward();
    void StopAttack();
    void StartAttackRoutine();
    void StopAttackRoutine();
    void OneShotComplete();
    void StartCloseAttack();
    void StopCloseAttack();
    void StartCloseAttackRoutine();
    void StopCloseAttackRoutine();
    void StartLoadBullet();
    void StopLoadBullet();
    static int PelletDamage(int attack, int pelletCount);
    static HumanBodyPart RollBodyPart(float r, float headShotRate, float limbsHitRate);

  private:
    engine::Routine DoingAttack();
    engine::Routine CloseAttackRoutine();
    engine::Routine LoadBulletRoutine();
    // Down, stunned, rolling, reloading or throwing: no swing or shot starts.
    bool IsHeldFromAttacking() const;
    void StopSwing(engine::RoutineHandle& routine);
    void OneGunShot();
    void MeleeStrike(float range, int damage);

    RoleController* role;
};
