// Sizes its object to the preferred size of its content: the layout group or text on the same object.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class ContentSizeFitter : public ComponentOf<ContentSizeFitter, UiBehaviour> {
  public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    bool IsSizeFitter() const override { return true; }
    void FitSize() override;
};

}  // namespace engine
