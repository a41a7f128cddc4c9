// Skeleton data shared by every figure of one kind: bones with offsets, slots with their default
// attachments and the attachments each slot may show, and named animations that turn bones.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Color.h"

namespace engine {

struct SkeletonBone {
    std::string name;
    int parent = -1;
    // Offset from the parent bone, in world units, and the bone's own turn in degrees.
    Vector2 offset;
    float rotation = 0.0f;
};

// A placeholder part: a tinted box around the bone, so looks show in screenshots without art.
struct SkeletonAttachment {
    std::string name;
    Vector2 size{0.3f, 0.3f};
    Vector2 offset;
    Color color = Color::White();
};

struct SkeletonSlot {
    std::string name;
    int bone = 0;
    std::string defaultAttachment;
    std::vector<SkeletonAttachment> attachments;
    // Names starting with one of these are accepted too (gear named by the data tables).
    std::vector<std::string> acceptedPrefixes;
    Vector2 prefixSize{0.3f, 0.3f};
    Color prefixColor = Color::White();
};

struct SkeletonBoneTurn {
    int bone = -1;
    float fromDegrees = 0.0f;
    float toDegrees = 0.0f;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 1.0f;
    // Linear from the first to the second angle over the duration (a pose track such as the head angle).
    std::vector<SkeletonBoneTurn> turns;
};

class SkeletonData {
  public:
    std::string name;
    std::vector<SkeletonBone> bones;
    // In drawing order, back to front.
    std::vector<SkeletonSlot> slots;
    std::vector<SkeletonAnimationData> animations;

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const SkeletonAnimationData* FindAnimation(std::string_view animationName) const;
    // The attachment a slot can show under that name (a prefix match gets a made-up entry); nullopt-like
    // false when the slot may not show it.
    bool FindAttachment(int slot, std::string_view attachmentName, SkeletonAttachment& out) const;

    // The JSON form of assets/Skeleton/<name>.json; nullptr with the reason in error.
    static std::shared_ptr<SkeletonData> FromJson(std::string_view text, std::string* error = nullptr);
    // Loads once from assets/Skeleton/<name>; nullptr (logged) when missing or broken.
    static std::shared_ptr<SkeletonData> Load(std::string_view name);
};

}  // namespace engine
