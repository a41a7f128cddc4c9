// The scene's sound: the device (SDL_mixer, or the silent null device when headless or without a
// sound card) and the real-time clock of every audio source.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/SceneService.h"

namespace engine {

class AudioSource;

class AudioSystem : public SceneService {
  public:
    static constexpr ServiceSlot kSlot = ServiceSlot::AudioSystem;

    explicit AudioSystem(Scene& scene) : SceneService(scene) {}
    ~AudioSystem() override;

    // Opens the device the running application asks for (ApplicationConfig::openAudioDevice), or
    // chooses one; does nothing when one is open.
    void OpenDevice();
    // The open device; opened on first use where nobody opened it (a scene without an application).
    AudioBackend& Backend();
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Advance(float realSeconds);

  private:
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioSource*> sources;
};

}  // namespace engine
