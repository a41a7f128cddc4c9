// A sound device for tests: plays nothing and remembers every voice started, stopped or turned, so a
// test can ask what a player would hear now and what was played since it last looked.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

class RecordingAudioBackend : public engine::AudioBackend {
  public:
    struct PlayRecord {
        int voice = 0;
        std::string clip;
        float volume = 1.0f;
        bool isLoop = false;
    };
    struct Voice {
        std::string clip;
        float volume = 1.0f;
        bool isLoop = false;
    };

    // For ApplicationConfig::openAudioDevice: the application owns the device, `device` points at it.
    static std::function<std::unique_ptr<engine::AudioBackend>()> Opener(RecordingAudioBackend*& device) {
        return [&device] {
            auto made = std::make_unique<RecordingAudioBackend>();
            device = made.get();
            return std::unique_ptr<engine::AudioBackend>(std::move(made));
        };
    }

    int Play(const engine::AudioClip& clip, float volume, bool isLoop) override {
        int voice = nextVoice++;
        plays.push_back({voice, clip.name, volume, isLoop});
        live[voice] = {clip.name, volume, isLoop};
        return voice;
    }
    void Stop(int voice) override {
        if (live.erase(voice)) ++stopCount;
    }
    void SetVolume(int voice, float volume) override {
        if (auto it = live.find(voice); it != live.end()) it->second.volume = volume;
    }
    const char* Name() const override { return "recording"; }

    const std::vector<PlayRecord>& Plays() const { return plays; }
    int StopCount() const { return stopCount; }
    // Voices started and not stopped, by voice id.
    const std::map<int, Voice>& LiveVoices() const { return live; }
    int CountPlays(const std::string& clip) const {
        return int(
            std::count_if(plays.begin(), plays.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
    }
    // Heard now: a live voice of that clip with a volume above zero.
    bool IsSounding(const std::string& clip) const {
        return std::any_of(live.begin(), live.end(),
                           [&](const auto& v) { return v.second.clip == clip && v.second.volume > 0.0f; });
    }
    // The clips of the live voices, for failure messages.
    std::string Sounding() const {
        std::string names;
        for (const auto& [voice, v] : live) names += (names.empty() ? "" : ", ") + v.clip;
        return names.empty() ? "nothing" : names;
    }
    // Forgets what was played; live voices stay.
    void ClearRecords() {
        plays.clear();
        stopCount = 0;
    }

  private:
    std::vector<PlayRecord> plays;
    std::map<int, Voice> live;
    int nextVoice = 1;
    int stopCount = 0;
};
