// A sound source on an object: clip, volume, loop; Play restarts, Stop ends, and isPlaying turns
// false when a non-looping clip has run its length in real time.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSystem;

class AudioSource : public ComponentOf<AudioSource> {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : ComponentOf<AudioSource>(other),
          clip(other.clip),
          isLoop(other.isLoop),
          volumeValue(other.volumeValue) {}
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool isLoop = false;

    float volume() const { return volumeValue; }
    // Clamped to 0..1; a playing voice follows at once.
    void SetVolume(float value);

    // From the start, also when already playing. Without a clip nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const { return isPlayingValue; }
    // Seconds into the clip.
    float time() const { return playTime; }

    // Real seconds of playback (the audio system calls it every frame).
    void Advance(float realSeconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    float volumeValue = 1.0f;
    bool isPlayingValue = false;
    float playTime = 0.0f;
    int voice = 0;
    // The system the voice was started on; a handle, since either may go first at teardown.
    Ref<AudioSystem> system;
};

}  // namespace engine
