// Silent sound device: voices are numbered so sources can stop them, and nothing else happens.
#include "engine/audio/NullAudioBackend.h"

namespace engine {

int NullAudioBackend::Play(const AudioClip& clip, float volume, bool isLoop) {
    (void)clip;
    (void)volume;
    (void)isLoop;
    return nextVoice++;
}

void NullAudioBackend::Stop(int voice) {
    (void)voice;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    (void)voice;
    (void)volume;
}

}  // namespace engine
