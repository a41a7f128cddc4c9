// The rewarded ad: the reward is granted at once, before ShowRewardAd returns.
#pragma once

#include <functional>

#include "Tools/Frame/SceneSingleton.h"

class AdManager : public engine::ComponentOf<AdManager, SceneSingleton<AdManager>> {
  public:
    void ShowRewardAd(const std::function<void()>& rewardAction);
};
