// The interstitial, complete like the rewarded operator; nothing in the game starts or shows it.
#pragma once

#include <string>

#include "Online/BaseAdOperator.h"

class AutoInterstitialAdOperator : public BaseAdOperator {
  public:
    std::string mPlacementId_interstitial_all;
    std::string showingScenario;

    static AutoInterstitialAdOperator* instance();

    explicit AutoInterstitialAdOperator(engine::LocalAdSdk& adSdk);

    void initializeAd() override;
    void destroyAd() override;
    void loadAd() override {}
    // Shown without asking whether it is ready.
    void showAd() override;
    const char* OperatorName() const override { return "AutoInterstitialAdOperator"; }

  protected:
    void OnSdkEvent(const engine::AdEvent& event) override;
};
