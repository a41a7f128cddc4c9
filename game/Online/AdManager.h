// The rewarded-ad entry point of every feature: the reward is granted at once, before ShowRewardAd
// returns. When it first becomes active it starts the ad SDK.
#pragma once

#include <functional>

#include "Tools/Frame/SceneSingleton.h"

class AdManager : public engine::ComponentOf<AdManager, SceneSingleton<AdManager>> {
  public:
    void ShowRewardAd(const std::function<void()>& rewardAction);
    void LoadRewardAd() {}
    void DoInitSDK();

    void Start() override;
};
