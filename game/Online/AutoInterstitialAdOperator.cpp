/*
 * Drives one interstitial placement on the ad SDK, with its ids read from the platform settings at
 * construction. initializeAd opens the subscription and registers the placement for automatic
 * loading; results then arrive in OnSdkEvent, which logs them and turns load outcomes into status
 * texts through the base class. destroyAd undoes both steps and must run while the SDK still
 * exists, because destroying the operator does not unsubscribe it.
 */
#include "Online/AutoInterstitialAdOperator.h"

#include "Online/PlatformSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalAdSdk.h"

// Null when the service table or the SDK is absent, so callers have to check the result.
AutoInterstitialAdOperator* AutoInterstitialAdOperator::instance() {
    return InstanceOf<AutoInterstitialAdOperator>();
}

AutoInterstitialAdOperator::AutoInterstitialAdOperator(engine::LocalAdSdk& adSdk) : BaseAdOperator(adSdk) {
    PlatformSettings settings = PlatformSettings::Load();
    mPlacementId_interstitial_all = settings.interstitialPlacementId;
    showingScenario = settings.interstitialScenarioId;
}

void AutoInterstitialAdOperator::initializeAd() {
    // Listening starts before the placement is registered, so no load event of that placement can
    // pass unheard.
    SubscribeSdk(engine::AdFormat::Interstitial);
    setLoading("Loading...");
    sdk.AddAutoLoadPlacements(engine::AdFormat::Interstitial, {mPlacementId_interstitial_all});
}

void AutoInterstitialAdOperator::destroyAd() {
    // The reverse of initializeAd: events are cut off first, so nothing raised by the removal
    // reaches this object.
    DropSubscriptions();
    sdk.RemoveAutoLoadPlacements(engine::AdFormat::Interstitial, {mPlacementId_interstitial_all});
}

void AutoInterstitialAdOperator::showAd() {
    sdk.Show(engine::AdFormat::Interstitial, mPlacementId_interstitial_all, {{"Scenario", showingScenario}});
}

void AutoInterstitialAdOperator::OnSdkEvent(const engine::AdEvent& event) {
    using engine::AdEventKind;
    const std::string& id = event.placementId;
    switch (event.kind) {
        case AdEventKind::Loaded:
            engine::Log::Info("Developer callback onAdLoad :" + id);
            setAdReadyStatus(true);
            // retryAdAttempt derives its delay from this count, so after a successful load the
            // next series of failures starts again at 2 seconds.
            retryAdAttemptCount = 0;
            break;
        case AdEventKind::LoadFailed:
            engine::Log::Info("Developer callback onAdLoadFail : : " + id);
            setLoadFailed(event.errorMessage, "Load failed.");
            break;
        case AdEventKind::Clicked:
            engine::Log::Info("Developer callback onAdClick :" + id);
            break;
        case AdEventKind::Closed:
            engine::Log::Info("Developer callback onAdClose :" + id);
            break;
        case AdEventKind::Shown:
            engine::Log::Info("Developer callback onShow :" + id);
            break;
        case AdEventKind::ShowFailed:
            engine::Log::Info("Developer callback show fail :" + id);
            break;
        case AdEventKind::VideoStarted:
            engine::Log::Info("Developer callback onAdVideoStart :" + id);
            break;
        case AdEventKind::VideoEnded:
            engine::Log::Info("Developer callback onAdVideoEnd :" + id);
            break;
        case AdEventKind::VideoPlayFailed:
            engine::Log::Info("Developer callback onAdVideoFailure :" + id);
            break;
        default:
            break;
    }
}
