// Development aid: logs the pointer's screen position and the world point under it every frame.
#pragma once

#include "engine/core/Component.h"

class PositionHelper : public engine::ComponentOf<PositionHelper> {
  public:
    void Update() override;
};
