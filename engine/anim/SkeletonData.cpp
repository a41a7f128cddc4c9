// Skeleton data lookups and the JSON reader.
#include "engine/anim/SkeletonData.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/Resources.h"

namespace engine {

// Turns JSON text into SkeletonData and answers lookups by name. Load serves a cache and on a
// first request hands the file's text to FromJson, which runs ReadSkeleton and turns its
// exceptions into nullptr plus a message. ReadSkeleton uses FindBone to change bone names into
// indices while the data is still being filled, so bones must be read before the slots and
// animations that refer to them. The lookups are linear and return the first match, so a repeated
// name hides the later one.
int SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return int(i);
    }
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == slotName) return int(i);
    }
    return -1;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const SkeletonAnimationData& a : animations) {
        if (a.name == animationName) return &a;
    }
    return nullptr;
}

// Entries listed on the slot win over prefixes. A prefix match needs something after the prefix:
// with "hat_", the name "hat_3" is accepted and "hat_" alone is not. out is written only when true
// is returned.
bool SkeletonData::FindAttachment(int slot, std::string_view attachmentName, SkeletonAttachment& out) const {
    if (slot < 0 || slot >= int(slots.size())) return false;
    const SkeletonSlot& s = slots[slot];
    for (const SkeletonAttachment& a : s.attachments) {
        if (a.name == attachmentName) {
            out = a;
            return true;
        }
    }
    for (const std::string& prefix : s.acceptedPrefixes) {
        if (attachmentName.size() > prefix.size() && attachmentName.substr(0, prefix.size()) == prefix) {
            out = SkeletonAttachment{std::string(attachmentName), s.prefixSize, {}, s.prefixColor};
            return true;
        }
    }
    return false;
}

namespace {

template <class Json>
Vector2 ReadVector(const Json& j, const char* key, Vector2 fallback) {
    // A missing key gives the fallback, but an array with fewer than two numbers throws through
    // at().
    if (!j.contains(key)) return fallback;
    const auto& v = j.at(key);
    return {v.at(0).template get<float>(), v.at(1).template get<float>()};
}

template <class Json>
Color ReadColor(const Json& j, const char* key, Color fallback) {
    if (!j.contains(key)) return fallback;
    auto c = Color::FromHex(j.at(key).template get<std::string>());
    // Text that can't be read as a colour falls back silently too; a value that isn't a string
    // throws.
    return c ? *c : fallback;
}

// Throws on anything the skeleton cannot be made of.
template <class Json>
void ReadSkeleton(const Json& j, SkeletonData& data) {
    data.name = j.value("name", std::string());
    for (const auto& b : j.at("bones")) {
        SkeletonBone bone;
        bone.name = b.at("name").template get<std::string>();
        std::string parent = b.value("parent", std::string());
        // Only bones already read can be found, so a parent must be listed before its children.
        // That keeps each parent index below the bone's own and rules out loops in the walks up
        // the chain.
        bone.parent = parent.empty() ? -1 : data.FindBone(parent);
        if (!parent.empty() && bone.parent < 0)
            throw std::runtime_error("bone " + bone.name + " has an unknown parent");
        bone.offset = ReadVector(b, "offset", {});
        bone.rotation = b.value("rotation", 0.0f);
        data.bones.push_back(bone);
    }
    for (const auto& s : j.at("slots")) {
        SkeletonSlot slot;
        slot.name = s.at("name").template get<std::string>();
        // Without a "bone" key the slot hangs from the bone named "root", which then has to exist.
        slot.bone = data.FindBone(s.value("bone", std::string("root")));
        if (slot.bone < 0) throw std::runtime_error("slot " + slot.name + " has an unknown bone");
        slot.defaultAttachment = s.value("attachment", std::string());
        if (s.contains("attachments"))
            for (const auto& a : s.at("attachments")) {
                SkeletonAttachment attachment;
                attachment.name = a.at("name").template get<std::string>();
                attachment.size = ReadVector(a, "size", attachment.size);
                attachment.offset = ReadVector(a, "offset", {});
                attachment.color = ReadColor(a, "color", attachment.color);
                slot.attachments.push_back(attachment);
            }
        if (s.contains("acceptPrefixes"))
            for (const auto& p : s.at("acceptPrefixes"))
                slot.acceptedPrefixes.push_back(p.template get<std::string>());
        slot.prefixSize = ReadVector(s, "prefixSize", slot.prefixSize);
        slot.prefixColor = ReadColor(s, "prefixColor", slot.prefixColor);
        data.slots.push_back(slot);
    }
    if (j.contains("animations"))
        for (const auto& a : j.at("animations")) {
            SkeletonAnimationData animation;
            animation.name = a.at("name").template get<std::string>();
            animation.duration = a.value("duration", 1.0f);
            if (a.contains("turns"))
                for (const auto& t : a.at("turns")) {
                    SkeletonBoneTurn turn;
                    turn.bone = data.FindBone(t.at("bone").template get<std::string>());
                    if (turn.bone < 0)
                        throw std::runtime_error("animation " + animation.name + " turns an unknown bone");
                    turn.fromDegrees = t.value("from", 0.0f);
                    turn.toDegrees = t.value("to", 0.0f);
                    animation.turns.push_back(turn);
                }
            data.animations.push_back(animation);
        }
    // Slots and turns would already have failed on an unknown bone, so this catches an empty bone
    // list that comes with neither.
    if (data.bones.empty()) throw std::runtime_error("no bones");
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string_view text, std::string* error) {
    std::shared_ptr<SkeletonData> data;
    try {
        JsonText::ReadFlatFirst(text, [&](const auto& j) {
            // Created inside the callback so that each call fills an empty object and never adds
            // to a half-read one.
            data = std::make_shared<SkeletonData>();
            ReadSkeleton(j, *data);
        });
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<SkeletonData>, std::less<>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::string path = "Skeleton/" + std::string(name);
    std::shared_ptr<SkeletonData> data;
    if (auto text = Resources::LoadText(path)) {
        std::string error;
        data = FromJson(*text, &error);
        if (!data) Log::Error("skeleton data " + path + " unreadable: " + error);
    } else {
        Log::Error("skeleton data missing: " + path);
    }
    // A failure is cached as nullptr too, so a missing or broken file is logged once and not read
    // again. Figures asking for the same name share one object.
    cache[std::string(name)] = data;
    return data;
}

}  // namespace engine
