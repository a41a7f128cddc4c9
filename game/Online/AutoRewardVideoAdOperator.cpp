/*
 * Plays rewarded videos from one placement and passes an earned reward on to AdSdkManager.
 * initializeAd subscribes and registers the placement, after which the SDK loads by itself and
 * reports to OnSdkEvent. showAd asks the SDK for readiness at the moment of the call and falls
 * back to a tip for the player when there is nothing to play. destroyAd has to be called before
 * the SDK goes away, since the destructor leaves the subscription in place.
 */
#include "Online/AutoRewardVideoAdOperator.h"

#include "Online/AdSdkManager.h"
#include "Online/PlatformSettings.h"
#include "Services/PlayerPrompt.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalAdSdk.h"

namespace {

constexpr const char* kCannotPlay = "激励视频无法播放";

}  // namespace

AutoRewardVideoAdOperator* AutoRewardVideoAdOperator::instance() {
    return InstanceOf<AutoRewardVideoAdOperator>();
}

AutoRewardVideoAdOperator::AutoRewardVideoAdOperator(engine::LocalAdSdk& adSdk) : BaseAdOperator(adSdk) {
    PlatformSettings settings = PlatformSettings::Load();
    mPlacementId_rewardvideo_all = settings.rewardedPlacementId;
    showingScenario = settings.rewardedScenarioId;
}

void AutoRewardVideoAdOperator::initializeAd() {
    // Subscribed ahead of the registration below, so the first load result already finds a
    // listener.
    SubscribeSdk(engine::AdFormat::RewardedVideo);
    setLoading("Loading...");
    sdk.AddAutoLoadPlacements(engine::AdFormat::RewardedVideo, {mPlacementId_rewardvideo_all});
}

void AutoRewardVideoAdOperator::destroyAd() {
    DropSubscriptions();
    sdk.RemoveAutoLoadPlacements(engine::AdFormat::RewardedVideo, {mPlacementId_rewardvideo_all});
}

void AutoRewardVideoAdOperator::showAd() {
    // The SDK is asked directly because the operator stores no ready flag; setAdReadyStatus only
    // raises a text.
    if (sdk.IsReady(mPlacementId_rewardvideo_all)) {
        engine::Log::Info("激励视频播放.");
        sdk.Show(engine::AdFormat::RewardedVideo, mPlacementId_rewardvideo_all,
                 {{"Scenario", showingScenario}});
        return;
    }
    // The tip needs a running application and a PlayerPrompt among the scene's services; without
    // either, the log line below is the only trace.
    if (engine::Application* app = engine::Application::Current())
        if (auto* ui = app->GetScene().GameServices().Find<PlayerPrompt>()) ui->ShowUpTip(kCannotPlay, 1.5f);
    engine::Log::Info(kCannotPlay);
}

void AutoRewardVideoAdOperator::OnSdkEvent(const engine::AdEvent& event) {
    using engine::AdEventKind;
    const std::string& id = event.placementId;
    switch (event.kind) {
        case AdEventKind::Loaded:
            engine::Log::Info("Developer callback onAdLoad :" + id);
            setAdReadyStatus(true);
            retryAdAttemptCount = 0;
            break;
        case AdEventKind::LoadFailed:
            // Code and message are logged here because setLoadFailed ignores the error it is given
            // and raises only the fixed text.
            engine::Log::Info("Developer callback onAdLoadFail : : " + id + "--erg.errorCode:" +
                              std::to_string(event.errorCode) + "--msg:" + event.errorMessage);
            setLoadFailed(event.errorMessage, "Load failed.");
            break;
        case AdEventKind::Clicked:
            engine::Log::Info("Developer callback onAdClick :" + id + "->" + CallbackJson(event));
            break;
        case AdEventKind::Reward:
            // The reward depends on this event alone: VideoEnded and VideoClosed merely log, so
            // their order relative to it does not matter. Without a manager the event is logged
            // and no reward is handed over.
            if (AdSdkManager* manager = AdSdkManager::instance()) manager->GetAdvertisingReward();
            engine::Log::Info("Developer onReward------->" + CallbackJson(event));
            break;
        case AdEventKind::VideoStarted:
            engine::Log::Info("Developer onAdVideoStart------->" + CallbackJson(event));
            break;
        case AdEventKind::VideoEnded:
            engine::Log::Info("Developer onAdVideoEnd------->" + CallbackJson(event));
            break;
        case AdEventKind::VideoClosed:
            engine::Log::Info("Developer onAdVideoClosed------->" + CallbackJson(event));
            break;
        case AdEventKind::VideoPlayFailed:
            engine::Log::Info("Developer onAdVideoPlayFail------->" + CallbackJson(event));
            break;
        default:
            break;
    }
}
