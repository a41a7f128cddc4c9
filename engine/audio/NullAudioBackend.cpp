// Recording sound device.
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

int NullAudioBackend::Play(const AudioClip& clip, float volume, bool isLoop) {
    int voice = nextVoice++;
    plays.push_back({voice, clip.name, volume, isLoop});
    live[voice] = volume;
    return voice;
}

void NullAudioBackend::Stop(int voice) {
    if (live.erase(voice)) ++stopCount;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = live.find(voice); it != live.end()) it->second = volume;
}

int NullAudioBackend::CountPlays(const std::string& clip) const {
    return int(
        std::count_if(plays.begin(), plays.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

void NullAudioBackend::ClearRecords() {
    plays.clear();
    stopCount = 0;
}

}  // namespace engine
