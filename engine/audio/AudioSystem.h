// The scene's sound: the device (SDL_mixer, or the recording null device when headless or without
// a sound card) and the real-time clock of every audio source.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioSource;

class AudioSystem : public ComponentOf<AudioSystem> {
  public:
    AudioSystem() = default;
    AudioSystem(const AudioSystem&) : ComponentOf<AudioSystem>() {}
    ~AudioSystem() override;

    static AudioSystem* Get(Scene* scene = Scene::Current());

    AudioBackend& Backend();
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The null device, made the backend if it is not (tests inspect what played).
    NullAudioBackend& UseNullBackend();

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Advance(float realSeconds);

    void Awake() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioSource*> sources;
    int systemId = -1;
};

}  // namespace engine
