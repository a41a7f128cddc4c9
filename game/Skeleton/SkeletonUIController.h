// A skeleton figure shown in the interface: mirroring and animations played on its tracks.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class SkeletonRenderer;
}

class SkeletonUIController : public engine::ComponentOf<SkeletonUIController> {
  public:
    engine::SkeletonRenderer* uiSkeleton = nullptr;  // found when the component wakes

    void Awake() override;
    void Start() override { OnFirstActive(); }

    void TurnLeftOrRight(bool isLeft);
    void ClearAnimation();
    void PlayAnimation(std::string_view animationName, float timeScale, bool isLoop, bool isForcePlay);
    void SetAnimationTime(int trackIndex, float time);
    void AddAnimation(std::string_view animationName, bool loop, float delay, int trackIndex,
                      float timeScale);

  protected:
    // The step run when the figure first becomes active.
    virtual void OnFirstActive() {}
};
