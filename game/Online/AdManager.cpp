// The rewarded ad grants its reward at once.
#include "Online/AdManager.h"

void AdManager::ShowRewardAd(const std::function<void()>& rewardAction) {
    if (rewardAction) rewardAction();
}
