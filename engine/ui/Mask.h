// Clips drawing and raycasts of a object's descendants to its rectangle (a scroll view's viewport).
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class Mask : public ComponentOf<Mask, UiBehaviour> {
  public:
    bool IsMask() const override { return true; }
};

}  // namespace engine
