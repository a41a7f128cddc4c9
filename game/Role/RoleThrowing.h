// A role's throw of a grenade, smoke or molotov: the wind-up, the throw clip, the release at its
// "OnThrowOut" event, the flight and the landing where it was aimed.
#pragma once

#include "DataConfig/PropConfig.h"
#include "engine/core/MathTypes.h"

class RoleController;

class RoleThrowing {
  public:
    explicit RoleThrowing(RoleController& role) : role(&role) {}
    RoleThrowing(const RoleThrowing&) = delete;
    RoleThrowing& operator=(const RoleThrowing&) = delete;

    static constexpr float kThrowHeight = 5.0f;
    static constexpr float kThrowDuration = 0.5f;
    engine::Vector3 ammunitionDropPos;
    AmmunitionType ammunitionType = AmmunitionType::none;
    bool isThrowing = false;

    void StartThrowAmmunition(engine::Vector3 targetPos, AmmunitionType newAmmunitionType);
    void PrepareThrow();
    void OnCompletePrepareThrow();
    void Throw();
    void OnThrowOut();
    void OnCompleteThrow();
    void StopThrow();
    void AmmunitionDrop(AmmunitionType droppedType, engine::Vector3 dropPos);

  private:
    RoleController* role;
};
