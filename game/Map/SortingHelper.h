// The sort line of a map object, set on the scene for tools; it has no behaviour.
#pragma once

#include "engine/core/Component.h"

class SortingHelper : public engine::ComponentOf<SortingHelper> {
  public:
    float leftY = 0.0f;
    float rightY = 0.0f;
};
