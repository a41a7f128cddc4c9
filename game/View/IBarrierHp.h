// The numbers an overhead bar reads from a barrier: the map's barrier component answers them, so the
// bar needs nothing from the map layer above it.
#pragma once

#include <cstdint>

class IBarrierHp {
  public:
    virtual ~IBarrierHp() = default;
    virtual int32_t BarrierMaxHp() const = 0;
    virtual int32_t BarrierCurrentHp() const = 0;
};
