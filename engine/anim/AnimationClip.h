// A named clip: length, looping and the events that call an operation when playback passes them.
// Clips are shared assets: an event added to a clip reaches every animator that plays it.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
    // Seconds from the clip's start.
    float time = 0.0f;
    std::string functionName;
};

class AnimationClip {
  public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool isLooping);

    std::string name;
    float length = 1.0f;
    bool isLoop = false;

    // Adds an event unless the clip already has one for that operation at that time; false then.
    bool AddEvent(const std::string& functionName, float time);
    // Kept in time order; events of one time keep the order they were added in.
    const std::vector<AnimationEvent>& Events() const { return events; }

  private:
    std::vector<AnimationEvent> events;
};

}  // namespace engine
