// A sound by resource path: the file under assets/ when there is one (a WAV's length read from its
// header), otherwise a silent clip whose length comes from assets/Audios/lengths.json (1 s when
// unlisted), so timing still works.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
  public:
    std::string name;
    // Seconds.
    float length = 1.0f;
    // Full path of the sound file; empty for a silent clip.
    std::string filePath;
    bool IsSilent() const { return filePath.empty(); }

    // Loaded once per path; nullptr only for an empty path.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Forgets loaded clips and the length list (tests).
    static void ClearCache();
};

}  // namespace engine
