// A skeleton figure drawn inside the interface: the parts of the SkeletonRenderer on the same object
// (kept disabled, so the world does not draw it too), scaled to fit this rectangle and centred in it.
#pragma once

#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class UiSkeletonGraphic final : public ComponentOf<UiSkeletonGraphic, UiBehaviour> {
  public:
    UiSkeletonGraphic() = default;
    // The part buffer is scratch space; a copy starts with its own.
    UiSkeletonGraphic(const UiSkeletonGraphic& other)
        : ComponentOf(other), tint(other.tint), margin(other.margin) {}

    Color tint = Color::White();
    // Share of the rectangle left free around the figure.
    float margin = 0.05f;

    void Populate(UiDrawList& list, const UiMatrix& toScreen) override;

  private:
    std::vector<Skeleton::Part> parts;
};

}  // namespace engine
