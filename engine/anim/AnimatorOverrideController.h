// An override set over a base controller: placeholder motion name -> the clip that plays instead.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorOverrideController {
  public:
    explicit AnimatorOverrideController(std::shared_ptr<AnimatorController> baseController)
        : base(std::move(baseController)) {}

    const std::shared_ptr<AnimatorController>& Base() const { return base; }

    // nullptr removes the override, so the motion's own clip (if any) plays again.
    // A name that is no motion of the base is ignored (false).
    bool Set(std::string_view motionName, std::shared_ptr<AnimationClip> clip);
    // The override only; nullptr when none.
    std::shared_ptr<AnimationClip> GetOverride(std::string_view motionName) const;
    // The clip now behind the motion: override, else its own clip; nullptr when none.
    std::shared_ptr<AnimationClip> GetClip(std::string_view motionName) const;
    // Length of GetClip, 0 when none.
    float GetClipLength(std::string_view motionName) const;
    const std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& Overrides() const {
        return overrides;
    }
    size_t OverrideCount() const { return overrides.size(); }

  private:
    std::shared_ptr<AnimatorController> base;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> overrides;
};

}  // namespace engine
