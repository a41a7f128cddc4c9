// A role's throw (RoleController.StartThrowAmmunition), which lands with the battle; the AI throws
// through it.
#pragma once

#include "DataConfig/PropConfig.h"
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

class IAmmunitionThrower {
  public:
    virtual ~IAmmunitionThrower() = default;

    virtual void StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                                      AmmunitionType ammunitionType) = 0;
};
