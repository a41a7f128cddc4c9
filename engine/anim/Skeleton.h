// One figure's skeleton: which attachment each slot shows, bone turns from its animations, a
// horizontal mirror, and drawing as a placeholder figure in the world or inside the interface.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Graphics.h"

namespace engine {

// An unknown slot, attachment or animation: thrown so the caller can catch and log it.
class SkeletonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the skeleton's origin lands on screen and how many pixels a skeleton unit takes.
struct SkeletonScreenTransform {
    Vector2 origin;
    float pixelsPerUnit = 100.0f;
    // Extra mirror of the holder (an object scaled -1 on x).
    bool isFlipped = false;
};

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<SkeletonData> data);

    const std::shared_ptr<SkeletonData>& Data() const { return data; }

    // An empty name clears the slot. Throws SkeletonError for an unknown slot or attachment.
    void SetAttachment(std::string_view slotName, std::string_view attachmentName);
    // Empty when the slot shows nothing; throws for an unknown slot.
    const std::string& GetAttachment(std::string_view slotName) const;
    void SetToSetupPose();

    // -1 mirrors horizontally.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool IsMirrored() const { return scaleX < 0.0f; }

    // Bone turns set by the animation state this frame (degrees, added to the bone's own).
    void SetBoneTurn(int bone, float degrees);
    void ClearBoneTurns();
    // Position of a bone relative to the skeleton origin, mirror applied.
    Vector2 GetBonePosition(int bone) const;
    // The bone position of a slot; throws for an unknown slot.
    Vector2 GetSlotPosition(std::string_view slotName) const;

    void Draw(Graphics& graphics, const SkeletonScreenTransform& toScreen,
              const Color& tint = Color::White()) const;

    // One shown part as it would be drawn: its art (under assets/), screen rectangle, mirroring and
    // the colour of its placeholder box.
    struct Part {
        std::string art;
        Rect rect;
        bool isFlipX = false;
        bool isFlipY = false;
        // Degrees counter-clockwise on screen: the part turns with its bone.
        float rotation = 0.0f;
        Color color;
    };
    // The shown parts, in drawing order, into the caller's buffer.
    void GetParts(const SkeletonScreenTransform& toScreen, std::vector<Part>& parts) const;

  private:
    int SlotIndex(std::string_view slotName) const;
    // The bone's own turn plus those of every bone above it, in degrees, mirror not applied.
    float BoneTurnFromRoot(int bone) const;
    Part PartOf(size_t slot, const SkeletonScreenTransform& toScreen) const;

    std::shared_ptr<SkeletonData> data;
    std::vector<std::string> attachmentNames;
    std::vector<SkeletonAttachment> attachments;
    std::vector<float> boneTurns;
};

}  // namespace engine
