// A barrier's hit points until the map's barriers land: what a barrier bar reads, settable by hand.
#pragma once

#include <cstdint>

#include "View/IBarrierHp.h"
#include "engine/core/Component.h"

class BarrierHpStandIn : public engine::ComponentOf<BarrierHpStandIn>, public IBarrierHp {
  public:
    int32_t maxHp = 1000;
    int32_t currentHp = 1000;

    int32_t BarrierMaxHp() const override { return maxHp; }
    int32_t BarrierCurrentHp() const override { return currentHp; }
};
