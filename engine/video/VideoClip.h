// A packaged video by resource path, known from the list assets/Videos/list.json (title, length).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class VideoClip {
  public:
    std::string path;
    std::string title;
    // Seconds.
    float length = 1.0f;

    // nullptr (logged) for a path the list does not have.
    static std::shared_ptr<VideoClip> Load(std::string_view path);
    static void ClearCache();
};

}  // namespace engine
