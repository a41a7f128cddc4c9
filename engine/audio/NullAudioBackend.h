// A sound device that plays nothing, for headless runs and machines without a sound card.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
  public:
    int Play(const AudioClip& clip, float volume, bool isLoop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    const char* Name() const override { return "null"; }

  private:
    int nextVoice = 1;
};

}  // namespace engine
