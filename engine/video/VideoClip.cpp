// The video list, read once.
#include "engine/video/VideoClip.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

// Keeps the clips of the JSON list in one map keyed by path, shared by all callers. The first Load
// reads the list and later ones only look up, until ClearCache makes the next Load read it again.
// Clips already handed out live on through their shared pointers.
struct VideoList {
    bool isRead = false;
    std::map<std::string, std::shared_ptr<VideoClip>, std::less<>> clips;
};

VideoList& List() {
    static VideoList list;
    return list;
}

void Read(VideoList& list) {
    // Set before reading, so a missing or unreadable list is not tried again on each Load.
    list.isRead = true;
    auto text = Resources::LoadText("Videos/list");
    if (!text) {
        Log::Error("video list missing: Videos/list");
        return;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(*text);
        for (const auto& v : j.at("videos")) {
            auto clip = std::make_shared<VideoClip>();
            // The path is required: an entry without it throws and ends the reading, while clips
            // added before it stay.
            clip->path = v.at("path").get<std::string>();
            clip->title = v.value("title", clip->path);
            clip->length = v.value("length", 1.0f);
            list.clips[clip->path] = clip;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("video list unreadable: ") + e.what());
    }
}

}  // namespace

std::shared_ptr<VideoClip> VideoClip::Load(std::string_view path) {
    VideoList& list = List();
    if (!list.isRead) Read(list);
    auto it = list.clips.find(path);
    if (it == list.clips.end()) {
        Log::Error("video not found: " + std::string(path));
        return nullptr;
    }
    return it->second;
}

void VideoClip::ClearCache() {
    List().clips.clear();
    List().isRead = false;
}

}  // namespace engine
