// Advances every enabled animator and skeleton of the scene once a frame in scaled time.
#pragma once

#include "engine/core/OrderedSlots.h"
#include "engine/core/SceneService.h"

namespace engine {

class Animator;
class SkeletonRenderer;

class AnimationSystem : public SceneService {
  public:
    static constexpr ServiceSlot kSlot = ServiceSlot::AnimationSystem;

    explicit AnimationSystem(Scene& scene) : SceneService(scene) {}
    ~AnimationSystem() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(SkeletonRenderer& skeleton);
    void Remove(SkeletonRenderer& skeleton);
    // One frame of animation (the frame loop passes its scaled time).
    void Advance(float deltaTime);

  private:
    OrderedSlots<Animator> animators;
    OrderedSlots<SkeletonRenderer> skeletons;
};

}  // namespace engine
