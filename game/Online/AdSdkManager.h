// Wraps the ad SDK: starts it once, registers the rewarded video for automatic loading, and runs a
// reward that the SDK reported in its next frame, on the main thread.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class BaseAdOperator;

class AdSdkManager : public engine::ComponentOf<AdSdkManager> {
  public:
    std::function<void()> rewardAdCallback;
    std::function<void()> rewardAction;
    bool isInitSdk = false;

    // The first manager to wake; a later copy destroys its own object.
    static AdSdkManager* instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void InitAdSdk();
    void InitializeAutoRewardedAds();
    void InitializeAutoInterstitialAds();
    void ShowRewardedAd(std::function<void()> action);
    void ShowInterstitialAd();
    void GetAdvertisingReward();
    void statusChange(const BaseAdOperator& sender, const std::string& status);

  private:
    void Subscribe(BaseAdOperator& adOperator);
    void Unsubscribe(BaseAdOperator& adOperator);
};
