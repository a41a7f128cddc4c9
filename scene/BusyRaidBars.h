// Gives every role of the busy raid frame its overhead bar once the scene is awake, so the frame can
// be started as a scene of its own (raid --scene busy-raid) and watched in a window.
#pragma once

#include "engine/core/Component.h"

class BusyRaidBars : public engine::ComponentOf<BusyRaidBars> {
  public:
    void Start() override;
};
