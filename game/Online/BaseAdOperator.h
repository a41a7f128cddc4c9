// What the rewarded and interstitial operators share: the status and retry events, the retry count,
// the SDK subscriptions they drop again in destroyAd, and how the one of each kind is made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Online/LongLivedServices.h"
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
    // The one operator of its kind for the run, made on first use beside the SDK in the application's
    // table; nothing without an SDK.
    template <class Operator>
    static Operator* InstanceOf() {
        engine::ServiceTable* table = LongLivedServices();
        if (!table) return nullptr;
        if (auto* existing = table->Find<Operator>()) return existing;
        auto* adSdk = table->Find<engine::LocalAdSdk>();
        if (!adSdk) return nullptr;
        return table->Own(std::make_unique<Operator>(*adSdk));
    }
    // Subscribes `OnSdkEvent` to the SDK's events of `format`; dropped by DropSubscriptions.
    void SubscribeSdk(engine::AdFormat format);
    void DropSubscriptions();
    virtual void OnSdkEvent(const engine::AdEvent& event) = 0;
    static std::string CallbackJson(const engine::AdEvent& event);

    engine::LocalAdSdk& sdk;

  private:
    std::vector<int> subscriptions;
};
