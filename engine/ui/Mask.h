// Clips drawing and raycasts of a node's descendants to its rectangle (a scroll view's viewport).
#pragma once

#include "engine/ui/UiElement.h"

namespace engine {

class Mask : public UiElementOf<Mask> {
  public:
    bool IsMask() const override { return true; }
};

}  // namespace engine
