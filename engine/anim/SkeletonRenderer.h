// A skeleton figure in the world: its skeleton, its animation state (advanced by the animation
// system), drawn at its object's position and sorted like any world renderer.
#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/OrderedSlots.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class SkeletonRenderer : public ComponentOf<SkeletonRenderer, Renderer2D> {
  public:
    SkeletonRenderer() = default;
    SkeletonRenderer(const SkeletonRenderer& other);

    // Loads assets/Skeleton/<name> and starts from its setup pose; false when it cannot.
    bool SetSkeletonData(std::string_view name);
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    // nullptr until data is set.
    Skeleton* GetSkeleton() { return skeleton.get(); }
    AnimationState* GetAnimationState() { return state.get(); }
    bool HasSkeleton() const { return skeleton != nullptr; }

    Color color = Color::White();

    // World position of a slot's bone: the object's position plus the (mirrored) bone offset.
    Vector3 GetSlotWorldPosition(std::string_view slotName) const;

    void Advance(float deltaTime);
    void Draw(Graphics& graphics, const Camera& camera) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;
    SlotIndex animationSlot;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
};

}  // namespace engine
