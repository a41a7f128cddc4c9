// A sound device that plays nothing and remembers everything, for headless runs and tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
  public:
    struct PlayRecord {
        int voice = 0;
        std::string clip;
        float volume = 1.0f;
        bool isLoop = false;
    };

    int Play(const AudioClip& clip, float volume, bool isLoop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    const char* Name() const override { return "null"; }

    const std::vector<PlayRecord>& Plays() const { return plays; }
    int StopCount() const { return stopCount; }
    // Voices started and not stopped, with their current volume.
    const std::map<int, float>& LiveVoices() const { return live; }
    int CountPlays(const std::string& clip) const;
    void ClearRecords();

  private:
    std::vector<PlayRecord> plays;
    std::map<int, float> live;
    int nextVoice = 1;
    int stopCount = 0;
};

}  // namespace engine
