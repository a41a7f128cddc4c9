// Advances every enabled animator and skeleton of the scene once a frame in scaled time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

class Animator;
class SkeletonRenderer;

class AnimationSystem : public ComponentOf<AnimationSystem> {
  public:
    AnimationSystem() = default;
    AnimationSystem(const AnimationSystem&) : ComponentOf<AnimationSystem>() {}
    ~AnimationSystem() override;

    static AnimationSystem* Get(Scene* scene = Scene::Current());

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(SkeletonRenderer& skeleton);
    void Remove(SkeletonRenderer& skeleton);
    // One frame of animation (the frame loop passes its scaled time).
    void Advance(float deltaTime);

    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<Animator*> animators;
    std::vector<SkeletonRenderer*> skeletons;
    int systemId = -1;
};

}  // namespace engine
