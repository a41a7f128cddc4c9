// Audio source playback state.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Plays one clip through the scene's audio system and keeps its own clock for it. Play starts a
// voice and joins the system's list; Advance then adds real time and decides when the clip is
// over, without asking the device. Voice 0 means none, and the system handle is tested before each
// use of the device.
AudioSource::~AudioSource() {
    if (voice && system) system->Backend().Stop(voice);
}

void AudioSource::SetVolume(float value) {
    volumeValue = std::clamp(value, 0.0f, 1.0f);
    if (voice && system) system->Backend().SetVolume(voice, volumeValue);
}

void AudioSource::Play() {
    // The old voice must end on the system that started it, before the handle is replaced.
    if (voice && system) system->Backend().Stop(voice);
    system = Ref<AudioSystem>(gameObject() ? &gameObject()->scene()->Service<AudioSystem>() : nullptr);
    if (!system) return;
    voice = 0;
    playTime = 0.0f;
    isPlayingValue = false;
    if (!clip) return;
    voice = system->Backend().Play(*clip, volumeValue, isLoop);
    isPlayingValue = true;
    system->Add(*this);
}

void AudioSource::Stop() {
    if (voice && system) system->Backend().Stop(voice);
    voice = 0;
    isPlayingValue = false;
    playTime = 0.0f;
}

void AudioSource::Advance(float realSeconds) {
    if (!isPlayingValue || !clip) return;
    playTime += realSeconds;
    if (playTime < clip->length) return;
    if (isLoop && clip->length > 0.0f) {
        // Keeps the overshoot: 2.5 s into a 1 s loop becomes 0.5 s.
        playTime = std::fmod(playTime, clip->length);
    } else {
        Stop();
    }
}

void AudioSource::OnEnable() {
    system = Ref<AudioSystem>(&gameObject()->scene()->Service<AudioSystem>());
    if (system) system->Add(*this);
}

void AudioSource::OnDisable() {
    // A disabled source forgets its position; enabling it again only registers it.
    Stop();
    if (system) system->Remove(*this);
}

}  // namespace engine
