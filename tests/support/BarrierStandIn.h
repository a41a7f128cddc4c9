// A barrier until the map's barriers land: HP that hits take, a box the fight can touch, and the
// burning flag the molotov fire sets on a combustible one.
#pragma once

#include "Role/IBarrier.h"
#include "engine/core/Component.h"

class BarrierStandIn : public engine::ComponentOf<BarrierStandIn>, public IBarrier {
  public:
    int hp = 100;
    bool isCombustible = false;
    bool isBurning = false;
    int hitCount = 0;

    DamageResult TakeDamage(const AttackInfo& attackInfo) override;
    bool IsCovering(engine::Vector3 rolePosition) const override;
    bool IsCombustible() const override { return isCombustible; }
    void SetBurning() override { isBurning = true; }
};
