// What the rewarded and interstitial operators share: the status and retry events, the retry count,
// and the SDK subscriptions they drop again in destroyAd.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/AdEvent.h"

namespace engine {
class LocalAdSdk;
}

class BaseAdOperator {
  public:
    // The longest retry delay, in whole doublings of two seconds.
    static constexpr int kMaxRetryExponent = 6;

    engine::Event<const std::string&> statusChangeEvent;
    engine::Event<float> retryLoadAdAttemptEvent;
    int retryAdAttemptCount = 0;

    virtual ~BaseAdOperator();
    BaseAdOperator(const BaseAdOperator&) = delete;
    BaseAdOperator& operator=(const BaseAdOperator&) = delete;

    virtual void initializeAd() = 0;
    virtual void destroyAd() = 0;
    virtual void loadAd() = 0;
    virtual void showAd() = 0;
    // The name the status log gives the sender.
    virtual const char* OperatorName() const = 0;

    void setStatusText(const std::string& text);
    void setLoading(const std::string& text);
    void setLoadFailed(const std::string& error, const std::string& text);
    void setLoadSuccess();
    void setAdReadyStatus(bool isReady);
    void retryAdAttempt();

  protected:
    explicit BaseAdOperator(engine::LocalAdSdk& adSdk);
    // Subscribes `OnSdkEvent` to the SDK's events of `format`; dropped by DropSubscriptions.
    void SubscribeSdk(engine::AdFormat format);
    void DropSubscriptions();
    virtual void OnSdkEvent(const engine::AdEvent& event) = 0;
    static std::string CallbackJson(const engine::AdEvent& event);

    engine::LocalAdSdk& sdk;

  private:
    std::vector<int> subscriptions;
};
