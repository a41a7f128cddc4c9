// The sound device behind the audio sources: voices started, stopped and turned up or down.
#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // A voice id (> 0) even for silent clips, so the source can stop it later.
    virtual int Play(const AudioClip& clip, float volume, bool isLoop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual const char* Name() const = 0;
};

}  // namespace engine
