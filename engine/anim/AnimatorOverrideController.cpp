// Override lookups.
#include "engine/anim/AnimatorOverrideController.h"

namespace engine {

// Lets a motion of the base controller play another clip without changing the base, which other
// override sets can share. Set refuses names the base doesn't know; GetClip asks the override map
// first and the base second, and GetClipLength builds on that answer.
bool AnimatorOverrideController::Set(std::string_view motionName, std::shared_ptr<AnimationClip> clip) {
    if (!base || base->FindMotion(motionName) < 0) return false;
    if (clip) {
        overrides[std::string(motionName)] = std::move(clip);
    } else if (auto it = overrides.find(motionName); it != overrides.end()) {
        overrides.erase(it);
    }
    return true;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::GetOverride(std::string_view motionName) const {
    auto it = overrides.find(motionName);
    return it == overrides.end() ? nullptr : it->second;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::GetClip(std::string_view motionName) const {
    if (auto clip = GetOverride(motionName)) return clip;
    if (!base) return nullptr;
    int m = base->FindMotion(motionName);
    // A motion that is still an empty placeholder gives nullptr here too.
    return m < 0 ? nullptr : base->motions[m].clip;
}

float AnimatorOverrideController::GetClipLength(std::string_view motionName) const {
    auto clip = GetClip(motionName);
    return clip ? clip->length : 0.0f;
}

}  // namespace engine
