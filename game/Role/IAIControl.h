// What the fight asks of a role's AI: whom to fight, a fresh start after a revive, the warning of a
// throwable about to land, and the blinding of a flash bomb. The AI control implements it.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

class IAIControl {
  public:
    virtual ~IAIControl() = default;

    virtual void AddTarget(engine::GameObject* target) = 0;
    virtual void ResetStatus() = 0;
    virtual void OnAmmunitionWillDrop(engine::GameObject* thrownObject, engine::Vector3 landingPoint) = 0;
    virtual void OnHitByFlashBomb() = 0;

    // The AI of a role object, or nullptr.
    static IAIControl* Of(const engine::GameObject* role);
};
