// The rewarded video, loaded by the SDK by itself once its placement is registered; its reward event
// hands the stored reward to AdSdkManager for the next frame.
#pragma once

#include <string>

#include "Online/BaseAdOperator.h"

class AutoRewardVideoAdOperator : public BaseAdOperator {
  public:
    std::string mPlacementId_rewardvideo_all;
    std::string showingScenario;

    // The one operator of the run, made on first use beside the SDK; nothing without an SDK.
    static AutoRewardVideoAdOperator* instance();

    explicit AutoRewardVideoAdOperator(engine::LocalAdSdk& adSdk);

    void initializeAd() override;
    void destroyAd() override;
    void loadAd() override {}
    void showAd() override;
    const char* OperatorName() const override { return "AutoRewardVideoAdOperator"; }

  protected:
    void OnSdkEvent(const engine::AdEvent& event) override;
};
