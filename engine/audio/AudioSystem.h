// The scene's sound: the device (SDL_mixer, or the recording null device when headless or without
// a sound card) and the real-time clock of every audio source.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneService.h"

namespace engine {

class AudioSource;

class AudioSystem : public SceneService {
  public:
    static constexpr ServiceSlot kSlot = ServiceSlot::AudioSystem;

    explicit AudioSystem(Scene& scene) : SceneService(scene) {}
    ~AudioSystem() override;

    AudioBackend& Backend();
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The null device, made the backend if it is not (tests inspect what played).
    NullAudioBackend& UseNullBackend();

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Advance(float realSeconds);

  private:
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioSource*> sources;
};

}  // namespace engine
