// Stacks active children from the top with a spacing; each keeps its height, and its width too unless
// isChildControlWidth stretches it to the group's inner width.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, LayoutGroup> {
  public:
    float spacing = 0.0f;
    bool isChildControlWidth = false;

    void ArrangeChildren() override;
    Vector2 PreferredSize() const override;
};

}  // namespace engine
