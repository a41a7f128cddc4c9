// Sound through SDL_mixer (loaded when the device opens): one mixer channel per voice, chunks loaded
// once per file.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerLibrary;

class MixerAudioBackend : public AudioBackend {
  public:
    ~MixerAudioBackend() override;
    // Opens the device; nullptr (with a warning) when there is none.
    static std::unique_ptr<MixerAudioBackend> Open();

    int Play(const AudioClip& clip, float volume, bool isLoop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    const char* Name() const override { return "mixer"; }

  private:
    explicit MixerAudioBackend(const MixerLibrary& library) : mix(library) {}
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    const MixerLibrary& mix;
    std::map<std::string, Mix_Chunk*> chunks;
    // Voice id -> mixer channel (silent clips have none).
    std::map<int, int> channels;
    int nextVoice = 1;
};

}  // namespace engine
