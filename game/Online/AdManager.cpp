#include "Online/AdManager.h"

#include "Online/AdSdkManager.h"

// The reward runs inside this call and never passes through AdSdkManager; an empty function is
// skipped.
void AdManager::ShowRewardAd(const std::function<void()>& rewardAction) {
    if (rewardAction) rewardAction();
}

void AdManager::DoInitSDK() {
    if (AdSdkManager* sdk = AdSdkManager::instance()) sdk->InitAdSdk();
}

void AdManager::Start() {
    DoInitSDK();
}
