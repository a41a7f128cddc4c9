/*
 * Keeps one manager in the long-lived service table and links it to the ad SDK and the ad
 * operators. A reward travels in three steps: ShowRewardedAd stores the action,
 * GetAdvertisingReward queues it, and the next Update runs it. InitAdSdk must find the SDK in the
 * same table before it subscribes to the rewarded operator, and OnDestroy undoes the subscriptions
 * and the table entry.
 */
#include "Online/AdSdkManager.h"

#include <string>
#include <utility>

#include "Online/AutoInterstitialAdOperator.h"
#include "Online/AutoRewardVideoAdOperator.h"
#include "Online/LongLivedServices.h"
#include "Online/PlatformSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalAdSdk.h"

AdSdkManager* AdSdkManager::instance() {
    engine::ServiceTable* table = LongLivedServices();
    return table ? table->Find<AdSdkManager>() : nullptr;
}

void AdSdkManager::Awake() {
    // A later copy returns before registering, so the table keeps pointing at the first manager.
    if (AdSdkManager* first = instance(); first && first != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    if (engine::ServiceTable* table = LongLivedServices()) table->Put<AdSdkManager>(this);
}

void AdSdkManager::Update() {
    // Taken out before it runs: an action that throws, or that starts another show, runs once.
    std::function<void()> action = std::exchange(rewardAction, nullptr);
    if (action) action();
}

void AdSdkManager::OnDestroy() {
    // A rejected copy is destroyed too; stopping here keeps it from tearing down the ads of the
    // registered manager.
    if (instance() != this) return;
    if (auto* rewarded = AutoRewardVideoAdOperator::instance()) {
        // Unsubscribed before destroyAd, so a status raised during the teardown no longer reaches
        // this manager.
        Unsubscribe(*rewarded);
        rewarded->destroyAd();
    }
    if (auto* interstitial = AutoInterstitialAdOperator::instance()) Unsubscribe(*interstitial);
    if (engine::ServiceTable* table = LongLivedServices()) table->Remove<AdSdkManager>(this);
}

void AdSdkManager::InitAdSdk() {
    if (isInitSdk) return;
    engine::ServiceTable* table = LongLivedServices();
    auto* sdk = table ? table->Find<engine::LocalAdSdk>() : nullptr;
    // isInitSdk stays false on this path, so a later call tries again.
    if (!sdk) {
        engine::Log::Error("[AdSdkManager] no ad SDK; ads stay off");
        return;
    }
    PlatformSettings settings = PlatformSettings::Load();
    sdk->SetDebugLog(settings.isAdSdkDebugLog);
    // The SDK is the process's: a reloaded scene's manager does not start it again.
    if (sdk->StartCount() == 0) sdk->Start(settings.adAppId, settings.adAppKey);
    isInitSdk = true;
    InitializeAutoRewardedAds();
}

void AdSdkManager::InitializeAutoRewardedAds() {
    if (auto* rewarded = AutoRewardVideoAdOperator::instance()) {
        Subscribe(*rewarded);
        rewarded->initializeAd();
    }
}

void AdSdkManager::InitializeAutoInterstitialAds() {
    if (auto* interstitial = AutoInterstitialAdOperator::instance()) {
        Subscribe(*interstitial);
        interstitial->initializeAd();
    }
}

void AdSdkManager::ShowRewardedAd(std::function<void()> action) {
    // Stored before showAd, so a report that comes during that call already finds its action. A
    // new call replaces the action of the one before.
    rewardAdCallback = std::move(action);
    if (auto* rewarded = AutoRewardVideoAdOperator::instance()) rewarded->showAd();
}

void AdSdkManager::ShowInterstitialAd() {
    if (auto* interstitial = AutoInterstitialAdOperator::instance()) interstitial->showAd();
}

void AdSdkManager::GetAdvertisingReward() {
    // Only queues a copy; a second report before the next Update overwrites the first, and the
    // action runs once.
    rewardAction = rewardAdCallback;
}

void AdSdkManager::statusChange(const BaseAdOperator& sender, const std::string& status) {
    engine::Log::Info(std::string("statusChange() >>> selfer: ") + sender.OperatorName() +
                      " status: " + status);
}

void AdSdkManager::Subscribe(BaseAdOperator& adOperator) {
    BaseAdOperator* sender = &adOperator;
    // The handler holds bare pointers to this manager and the operator; registering it under this
    // is what lets Unsubscribe remove it before the manager is gone.
    adOperator.statusChangeEvent.Add(
        this, "statusChange", [this, sender](const std::string& status) { statusChange(*sender, status); });
}

void AdSdkManager::Unsubscribe(BaseAdOperator& adOperator) {
    adOperator.statusChangeEvent.RemoveAll(this);
}
