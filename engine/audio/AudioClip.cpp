// Clip lookup: files by extension, lengths from the list (also used for files, whose length the
// null device cannot measure).
#include "engine/audio/AudioClip.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

struct ClipCache {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, float, std::less<>> lengths;
    bool isLengthListRead = false;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

void ReadLengths(ClipCache& cache) {
    cache.isLengthListRead = true;
    auto text = Resources::LoadText("Audios/lengths");
    if (!text) return;
    try {
        nlohmann::json j = nlohmann::json::parse(*text);
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.value().is_number()) cache.lengths[it.key()] = it.value().get<float>();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("audio length list unreadable: ") + e.what());
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    ClipCache& cache = Cache();
    if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
    if (!cache.isLengthListRead) ReadLengths(cache);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(path);
    clip->filePath = Resources::Find(path, {".wav", ".ogg", ".mp3"});
    auto length = cache.lengths.find(path);
    clip->length = length != cache.lengths.end() && length->second > 0.0f ? length->second : 1.0f;
    cache.clips[std::string(path)] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clips.clear();
    Cache().lengths.clear();
    Cache().isLengthListRead = false;
}

}  // namespace engine
