// Plays a video clip in real time: Play, Stop, time, an end callback, and a placeholder frame (the
// title and a progress bar) drawn where the interface asks.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/video/VideoClip.h"

namespace engine {

class VideoPlayer : public ComponentOf<VideoPlayer> {
  public:
    std::shared_ptr<VideoClip> clip;
    bool isLooping = false;
    // Runs once when a non-looping clip reaches its end (and at each wrap when looping).
    std::function<void(VideoPlayer&)> loopPointReached;

    // From the start, also when playing. Without a clip nothing plays.
    void Play();
    void Stop();
    void Pause() { isPlayingValue = false; }
    bool isPlaying() const { return isPlayingValue; }
    // Seconds into the clip.
    double time() const { return playTime; }

    // Real seconds of playback; the frame loop calls it from Update.
    void Advance(float realSeconds);
    void Update() override;
    void OnDisable() override;

    void Draw(Graphics& graphics, const Rect& area) const;

  private:
    bool isPlayingValue = false;
    double playTime = 0.0;
};

}  // namespace engine
