// Clip events: sorted insert with duplicate refusal.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool isLooping)
    : name(std::move(clipName)), length(clipLength), isLoop(isLooping) {}

bool AnimationClip::AddEvent(const std::string& functionName, float time) {
    for (const AnimationEvent& e : events) {
        // Times come from length x fraction, so compare with a little slack.
        if (e.functionName == functionName && std::abs(e.time - time) <= 1e-5f) return false;
    }
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, functionName});
    return true;
}

}  // namespace engine
