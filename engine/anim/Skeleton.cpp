// Skeleton runtime: slots, bones and drawing (each shown attachment is its art under
// assets/Skeleton/ or, without art, a labelled box at its bone, in slot order).
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps one figure's pose over shared SkeletonData and turns it into screen rectangles.
// attachmentNames and attachments run parallel to the data's slots and boneTurns to its bones, so
// SetToSetupPose must size them before any lookup, which the constructor sees to. An empty
// attachment name is what marks a slot as hidden. Draw and GetParts both go through PartOf, which
// places a part from GetBonePosition and BoneTurnFromRoot. Null data is replaced by an empty set,
// and a set without bones gets a root.
Skeleton::Skeleton(std::shared_ptr<SkeletonData> skeletonData) : data(std::move(skeletonData)) {
    if (!data) data = std::make_shared<SkeletonData>();
    if (data->bones.empty()) data->bones.push_back({"root", -1, {}, 0.0f});
    SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
    attachmentNames.assign(data->slots.size(), std::string());
    attachments.assign(data->slots.size(), SkeletonAttachment{});
    boneTurns.assign(data->bones.size(), 0.0f);
    for (size_t i = 0; i < data->slots.size(); ++i) {
        const std::string& name = data->slots[i].defaultAttachment;
        // A default that the slot can't show leaves it empty instead of throwing, unlike
        // SetAttachment.
        if (!name.empty() && data->FindAttachment(int(i), name, attachments[i])) attachmentNames[i] = name;
    }
}

int Skeleton::SlotIndex(std::string_view slotName) const {
    int slot = data->FindSlot(slotName);
    if (slot < 0) throw SkeletonError("Slot not found: " + std::string(slotName));
    return slot;
}

void Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    int slot = SlotIndex(slotName);
    if (attachmentName.empty()) {
        // Clearing the name is enough to hide the slot; the old entry in attachments stays but is
        // not read while the name is empty.
        attachmentNames[slot].clear();
        return;
    }
    // The lookup fills a local first, so a refused name throws with the slot still showing what it
    // had.
    SkeletonAttachment found;
    if (!data->FindAttachment(slot, attachmentName, found)) {
        throw SkeletonError("Attachment not found: " + std::string(attachmentName) +
                            ", for slot: " + std::string(slotName));
    }
    attachmentNames[slot] = std::string(attachmentName);
    attachments[slot] = found;
}

const std::string& Skeleton::GetAttachment(std::string_view slotName) const {
    return attachmentNames[SlotIndex(slotName)];
}

void Skeleton::SetBoneTurn(int bone, float degrees) {
    // An index outside the skeleton, such as the -1 of a failed FindBone, is ignored.
    if (bone >= 0 && bone < int(boneTurns.size())) boneTurns[bone] = degrees;
}

void Skeleton::ClearBoneTurns() {
    boneTurns.assign(data->bones.size(), 0.0f);
}

Vector2 Skeleton::GetBonePosition(int bone) const {
    if (bone < 0 || bone >= int(data->bones.size())) return {};
    int chain[64];
    int depth = 0;
    // Bones only know their parent, so the chain is collected from the bone up to its root and
    // then walked backwards; the size of chain caps it at 64 bones.
    for (int b = bone; b >= 0 && depth < 64; b = data->bones[b].parent) chain[depth++] = b;
    // From the root down: each offset is turned by the summed turn of the bones above it.
    Vector2 p;
    float turn = 0.0f;
    for (int i = depth - 1; i >= 0; --i) {
        const SkeletonBone& info = data->bones[chain[i]];
        float r = turn * 3.14159265f / 180.0f;
        p += Vector2{info.offset.x * std::cos(r) - info.offset.y * std::sin(r),
                     info.offset.x * std::sin(r) + info.offset.y * std::cos(r)};
        // Added after the offset is placed, so a bone's turn moves its children but not itself:
        // under a root turned by 90 degrees, a child at offset (1, 0) lands at (0, 1).
        turn += info.rotation + boneTurns[chain[i]];
    }
    return {p.x * scaleX, p.y * scaleY};
}

float Skeleton::BoneTurnFromRoot(int bone) const {
    float turn = 0.0f;
    for (int b = bone, depth = 0; b >= 0 && depth < 64; b = data->bones[b].parent, ++depth)
        turn += data->bones[b].rotation + boneTurns[b];
    return turn;
}

Vector2 Skeleton::GetSlotPosition(std::string_view slotName) const {
    return GetBonePosition(data->slots[SlotIndex(slotName)].bone);
}

Skeleton::Part Skeleton::PartOf(size_t slot, const SkeletonScreenTransform& toScreen) const {
    float mirror = toScreen.isFlipped ? -1.0f : 1.0f;
    const SkeletonAttachment& a = attachments[slot];
    int boneIndex = data->slots[slot].bone;
    Vector2 bone = GetBonePosition(boneIndex);
    // The part hangs off its bone at its offset, both turned with the bone (a roll turns the body).
    float turn = BoneTurnFromRoot(boneIndex);
    float r = turn * 3.14159265f / 180.0f;
    Vector2 offset{a.offset.x * std::cos(r) - a.offset.y * std::sin(r),
                   a.offset.x * std::sin(r) + a.offset.y * std::cos(r)};
    Vector2 center{bone.x + offset.x * scaleX, bone.y + offset.y * scaleY};
    float ppu = toScreen.pixelsPerUnit;
    // Sizes stay positive under a mirror, which goes into the flip flags instead: 0.3 units at 100
    // pixels per unit give 30 pixels for a scaleX of 1 or -1.
    float w = std::abs(a.size.x * scaleX) * ppu;
    float h = std::abs(a.size.y * scaleY) * ppu;
    // Screen y grows downwards while skeleton y grows upwards, hence the minus.
    Vector2 screen{toScreen.origin.x + center.x * mirror * ppu, toScreen.origin.y - center.y * ppu};
    Part part;
    // Art for the part under assets/Skeleton/<attachment name>.
    part.art = "Skeleton/" + attachmentNames[slot];
    part.rect = Rect{screen.x - w * 0.5f, screen.y - h * 0.5f, w, h};
    part.isFlipX = (scaleX < 0.0f) != toScreen.isFlipped;
    part.isFlipY = scaleY < 0.0f;
    // Each mirror turns the other way round on screen.
    bool isTurnMirrored = (scaleX < 0.0f) != toScreen.isFlipped;
    if (scaleY < 0.0f) isTurnMirrored = !isTurnMirrored;
    // With scaleX at -1 a turn of 30 becomes -30; if the holder is flipped too, the mirrors cancel
    // and it is 30 again.
    part.rotation = isTurnMirrored ? -turn : turn;
    part.color = a.color;
    return part;
}

void Skeleton::GetParts(const SkeletonScreenTransform& toScreen, std::vector<Part>& parts) const {
    parts.clear();
    for (size_t i = 0; i < data->slots.size(); ++i)
        if (!attachmentNames[i].empty()) parts.push_back(PartOf(i, toScreen));
}

void Skeleton::Draw(Graphics& graphics, const SkeletonScreenTransform& toScreen, const Color& tint) const {
    for (size_t i = 0; i < data->slots.size(); ++i) {
        if (attachmentNames[i].empty()) continue;
        Part part = PartOf(i, toScreen);
        const Rect& r = part.rect;
        if (graphics.HasImage(part.art)) {
            graphics.DrawImage(part.art, r, tint, part.isFlipX, part.isFlipY, part.rotation);
            continue;
        }
        // The tinted box, with the part's short name so a screenshot tells which gear is worn.
        graphics.CountPlaceholder();
        graphics.FillRect(r, part.color * tint);
        graphics.DrawRect(r, Color(0.0f, 0.0f, 0.0f, 0.6f * tint.a), 1.0f);
        std::string label = attachmentNames[i];
        size_t slash = label.rfind('/');
        if (slash != std::string::npos) label = label.substr(slash + 1);
        // The text takes 45% of the box height, capped at 14: a box 20 pixels high gets size 9.
        graphics.DrawLabel(label, int(std::min(14.0f, r.height * 0.45f)), Color(0.05f, 0.05f, 0.05f, tint.a),
                           r);
    }
}

}  // namespace engine
