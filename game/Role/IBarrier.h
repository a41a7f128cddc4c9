// A barrier as the fight sees it: it takes hits, covers a crouching role standing close to it, and
// may catch fire. The map's barrier component implements it.
#pragma once

#include "Role/AttackInfo.h"
#include "Role/DamageResult.h"
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

class IBarrier {
  public:
    virtual ~IBarrier() = default;

    virtual DamageResult TakeDamage(const AttackInfo& attackInfo) = 0;
    // A role at that point is behind this barrier (closer than 1).
    virtual bool IsCovering(engine::Vector3 rolePosition) const = 0;
    virtual bool IsCombustible() const = 0;
    virtual void SetBurning() = 0;

    // The barrier of an object, or nullptr.
    static IBarrier* Of(const engine::GameObject* object);
};
