// Clip lookup: files by extension; lengths from a WAV's header, else from the list, so a source's clock
// matches the sound also on the silent device.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

// Turns a resource path into a shared clip with a length above zero, even when no sound file is
// found. Load answers from the cache if it can; otherwise it looks for the file and takes the
// length from the WAV header, then the list, then a default of one second. The cache lasts until
// ClearCache, and the length list is read at the first miss.
struct ClipCache {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, float, std::less<>> lengths;
    // Needed besides the map, since a missing or unreadable list also leaves the map empty and
    // would be tried again at each miss.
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
        nlohmann::json j = JsonText::ParseOrThrow(*text);
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Entries that are not numbers are skipped; after a parse error the clips fall back to
            // other lengths.
            if (it.value().is_number()) cache.lengths[it.key()] = it.value().get<float>();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("audio length list unreadable: ") + e.what());
    }
}

// Starts at the last byte, the most significant one: 44 AC 00 00 (hex) gives 0xAC44, or 44100,
// whatever the machine's byte order. At most four bytes fit.
uint32_t Little(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// Seconds of a PCM WAV file from its header, 0 when it is not one.
float WavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12];
    // A file that cannot be opened fails this read as well and gives 0.
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return 0.0f;
    uint32_t bytesPerSecond = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        uint32_t size = Little(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char format[16];
            if (!in.read(reinterpret_cast<char*>(format), 16)) return 0.0f;
            bytesPerSecond = Little(format + 8, 4);
            // Skips what is left of a longer format chunk, plus the padding byte that follows an
            // odd size; otherwise the next header would be read from the wrong place.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The samples need not be read: 176400 bytes at 88200 bytes a second give 2 s. If no
            // format chunk came first, the rate is 0 and so is the result.
            return bytesPerSecond ? float(size) / float(bytesPerSecond) : 0.0f;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0.0f;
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
    // A sound file knows its own length; the list stands in for files we do not have.
    float fileSeconds = clip->filePath.ends_with(".wav") ? WavSeconds(clip->filePath) : 0.0f;
    auto length = cache.lengths.find(path);
    if (fileSeconds > 0.0f)
        clip->length = fileSeconds;
    else
        clip->length = length != cache.lengths.end() && length->second > 0.0f ? length->second : 1.0f;
    // Silent clips are cached too, so their files are not searched for again.
    cache.clips[std::string(path)] = clip;
    return clip;
}

// Clips still held elsewhere stay alive, but the next Load of the same path makes a new object.
void AudioClip::ClearCache() {
    Cache().clips.clear();
    Cache().lengths.clear();
    Cache().isLengthListRead = false;
}

}  // namespace engine
