// Load-once caches of clip sets and controllers.
#include "engine/anim/AnimationLibrary.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

// The transparent comparator lets a string_view be looked up without building a string. Map nodes
// stay put, so a reference to one set survives the loading of others.
struct Cache {
    std::map<std::string, std::vector<std::shared_ptr<AnimationClip>>, std::less<>> clipSets;
    std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> controllers;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// A clip needs a name and an event a function; a missing one throws. Length defaults to 1, loop to
// false and time to 0, and AddEvent drops repeated events.
template <class Json>
void ReadClipSet(const Json& j, std::vector<std::shared_ptr<AnimationClip>>& out) {
    for (const auto& c : j.at("clips")) {
        auto clip = std::make_shared<AnimationClip>(c.at("name").template get<std::string>(),
                                                    c.value("length", 1.0f), c.value("loop", false));
        if (c.contains("events"))
            for (const auto& e : c.at("events"))
                clip->AddEvent(e.at("function").template get<std::string>(), e.value("time", 0.0f));
        out.push_back(clip);
    }
}

bool ParseClipSet(std::string_view json, std::vector<std::shared_ptr<AnimationClip>>& out,
                  std::string& error) {
    try {
        JsonText::ReadFlatFirst(json, [&](const auto& j) {
            // Should the reader run this callback more than once, clips of an unfinished run are
            // not kept twice.
            out.clear();
            ReadClipSet(j, out);
        });
    } catch (const std::exception& e) {
        // All or nothing: an error in the third clip also discards the first two.
        out.clear();
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace

// A missing or unreadable set is stored as an empty one, so it is logged once and not read again
// until Clear or AddClipSet. The reference holds until Clear.
const std::vector<std::shared_ptr<AnimationClip>>& AnimationLibrary::GetClipSet(std::string_view setName) {
    Cache& cache = TheCache();
    auto it = cache.clipSets.find(setName);
    if (it != cache.clipSets.end()) return it->second;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::string path = "Animation/Clips/" + std::string(setName);
    auto text = Resources::LoadText(path);
    std::string error;
    if (!text) {
        Log::Error("animation clip set missing: " + path);
    } else if (!ParseClipSet(*text, clips, error)) {
        Log::Error("animation clip set " + path + " unreadable: " + error);
        clips.clear();
    }
    return cache.clipSets.emplace(std::string(setName), std::move(clips)).first->second;
}

// Splits at the last slash: "a/b/run" means clip "run" in set "a/b". A path without a slash gives
// null, and the first clip of a matching name wins.
std::shared_ptr<AnimationClip> AnimationLibrary::GetClip(std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    for (const auto& clip : GetClipSet(path.substr(0, slash))) {
        if (clip->name == path.substr(slash + 1)) return clip;
    }
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimationLibrary::GetController(std::string_view name) {
    Cache& cache = TheCache();
    auto it = cache.controllers.find(name);
    if (it != cache.controllers.end()) return it->second;
    std::string path = "Animation/Controllers/" + std::string(name);
    std::shared_ptr<AnimatorController> controller;
    if (auto text = Resources::LoadText(path)) {
        std::string error;
        controller = AnimatorController::FromJson(*text, &error);
        if (!controller) Log::Error("animation controller " + path + " unreadable: " + error);
    } else {
        Log::Error("animation controller missing: " + path);
    }
    // A failed load is stored as null, so later calls return null without another read or log
    // line.
    cache.controllers[std::string(name)] = controller;
    return controller;
}

// Parses into a local list first, so unreadable text leaves a set already stored under that name
// untouched.
bool AnimationLibrary::AddClipSet(std::string_view setName, std::string_view json) {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::string error;
    if (!ParseClipSet(json, clips, error)) {
        Log::Error("animation clip set " + std::string(setName) + " unreadable: " + error);
        return false;
    }
    TheCache().clipSets[std::string(setName)] = std::move(clips);
    return true;
}

void AnimationLibrary::AddController(std::string_view name, std::shared_ptr<AnimatorController> controller) {
    TheCache().controllers[std::string(name)] = std::move(controller);
}

// Ends every reference GetClipSet has returned; clips and controllers still held by shared_ptr
// live on.
void AnimationLibrary::Clear() {
    TheCache().clipSets.clear();
    TheCache().controllers.clear();
}

}  // namespace engine
