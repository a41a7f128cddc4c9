/*
 * Turns load progress into status texts and retry delays for whoever listens to the two events,
 * and keeps the ids of the SDK subscriptions so that they can be released together.
 */
#include "Online/BaseAdOperator.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/LocalAdSdk.h"

BaseAdOperator::BaseAdOperator(engine::LocalAdSdk& adSdk) : sdk(adSdk) {}

// The SDK may already be gone when the long-lived objects are torn down, and no frame runs then to
// deliver an event: subscriptions end in destroyAd, not here.
BaseAdOperator::~BaseAdOperator() = default;

void BaseAdOperator::setStatusText(const std::string& text) {
    statusChangeEvent.Raise(text);
}

void BaseAdOperator::setLoading(const std::string& text) {
    statusChangeEvent.Raise(text);
}

void BaseAdOperator::setLoadFailed(const std::string& error, const std::string& text) {
    (void)error;
    statusChangeEvent.Raise(text);
}

void BaseAdOperator::setLoadSuccess() {
    setAdReadyStatus(true);
    retryAdAttemptCount = 0;
}

// Stores nothing: readiness is announced as text and cannot be read back from the operator.
void BaseAdOperator::setAdReadyStatus(bool isReady) {
    statusChangeEvent.Raise(isReady ? "Ad is ready." : "Ad not ready.");
}

void BaseAdOperator::retryAdAttempt() {
    ++retryAdAttemptCount;
    // The count is raised first, so attempt 1 waits 2 s, attempt 3 waits 8 s, and attempt 6 and
    // later ones stay at 64 s. The delay is only announced; a listener has to do the waiting and
    // loading.
    float delay = std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, retryAdAttemptCount)));
    retryLoadAdAttemptEvent.Raise(delay);
}

void BaseAdOperator::SubscribeSdk(engine::AdFormat format) {
    // The callback holds a bare this, so DropSubscriptions must run before the operator is
    // destroyed if events can still arrive.
    subscriptions.push_back(
        sdk.Subscribe(format, [this](const engine::AdEvent& event) { OnSdkEvent(event); }));
}

void BaseAdOperator::DropSubscriptions() {
    for (int id : subscriptions) sdk.Unsubscribe(id);
    // Emptied so that a second call does not unsubscribe the same ids again.
    subscriptions.clear();
}

std::string BaseAdOperator::CallbackJson(const engine::AdEvent& event) {
    return event.callbackInfo.dump();
}
