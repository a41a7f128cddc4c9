// Ads in the game scene with the local ad SDK: the SDK starts once with the settings' ids, a reward
// the SDK reports (on any thread) runs once, in the next frame, and the retry delays double to a cap.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "Online/AdManager.h"
#include "Online/AdSdkManager.h"
#include "Online/AutoInterstitialAdOperator.h"
#include "Online/AutoRewardVideoAdOperator.h"
#include "Online/PlatformSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/io/Settings.h"
#include "engine/platform/LocalAdSdk.h"
#include "support/GameHarness.h"

namespace {

class AdSdkManagerTest : public testing::Test {
  protected:
    void SetUp() override { harness.OpenDataFolder("ads"); }
    // Settings are shared by the whole process, so they are reset once the game has closed, and
    // values set by one test do not reach the next.
    void TearDown() override {
        harness.Close();
        engine::Settings::Reset();
    }
    // Called by each test and not by SetUp, so that a test can first write settings or open a log
    // capture. The pointers below are null until the scene has started.
    void Start() {
        harness.Start();
        sdk = harness.App().Services().Find<engine::LocalAdSdk>();
        ASSERT_NE(sdk, nullptr);
        manager = AdSdkManager::instance();
        ASSERT_NE(manager, nullptr);
        rewarded = AutoRewardVideoAdOperator::instance();
        ASSERT_NE(rewarded, nullptr);
    }
    // The placement ready, as after the network's load.
    void MakeReady() {
        sdk->ReportLoaded(engine::AdFormat::RewardedVideo, rewarded->mPlacementId_rewardvideo_all);
        // Reports are taken up when a frame runs, so one passes before the test relies on the
        // placement being ready.
        harness.Drive().Frames(1);
    }

    GameHarness harness;
    engine::LocalAdSdk* sdk = nullptr;
    AdSdkManager* manager = nullptr;
    AutoRewardVideoAdOperator* rewarded = nullptr;
};

TEST_F(AdSdkManagerTest, TheSceneStartsTheSdkOnceWithTheSettingsIdsAndRegistersTheRewardedVideo) {
    // Opened before Start, because the lines checked below are written while the scene starts.
    engine::LogCapture log;
    Start();
    EXPECT_EQ(sdk->StartCount(), 1);
    EXPECT_EQ(sdk->AppId(), PlatformSettings::kDefaultAdAppId);
    EXPECT_TRUE(sdk->HasAppKey());
    EXPECT_FALSE(sdk->IsDebugLog()) << "the SDK's own log is off unless set";
    EXPECT_TRUE(manager->isInitSdk);
    EXPECT_EQ(sdk->AutoLoadPlacements(engine::AdFormat::RewardedVideo),
              std::vector<std::string>{PlatformSettings::kDefaultRewardedPlacementId});
    EXPECT_TRUE(sdk->AutoLoadPlacements(engine::AdFormat::Interstitial).empty());
    EXPECT_TRUE(log.Contains("statusChange() >>> selfer: AutoRewardVideoAdOperator status: Loading..."));
    EXPECT_TRUE(log.Contains(std::string("Developer callback onAdLoad :") +
                             PlatformSettings::kDefaultRewardedPlacementId));
    // The local SDK fills placements by itself unless told otherwise, so the status has already
    // gone from loading to ready when Start returns.
    EXPECT_TRUE(log.Contains("status: Ad is ready."));

    // Initialising again through either manager must neither start the SDK a second time nor add a
    // subscriber, which would make each report arrive twice.
    size_t subscribers = sdk->SubscriberCount();
    manager->InitAdSdk();
    AdManager::Instance()->DoInitSDK();
    EXPECT_EQ(sdk->StartCount(), 1);
    EXPECT_EQ(sdk->SubscriberCount(), subscribers);
}

TEST_F(AdSdkManagerTest, SettingsOfTheRightShapeAreUsedAndTheKeyNeverReachesTheLog) {
    const std::string key = "0123456789abcdef0123456789abcdef0";
    // All four are written before Start, since the ids are read as the scene starts.
    engine::Settings::SetString(PlatformSettings::kAdAppIdKey, "00112233445566");
    engine::Settings::SetString(PlatformSettings::kAdAppKeyKey, key);
    engine::Settings::SetString(PlatformSettings::kRewardedPlacementKey, "NOT-HEX");
    engine::Settings::SetString(PlatformSettings::kAdSdkDebugLogKey, "true");
    engine::LogCapture log;
    Start();
    EXPECT_EQ(sdk->AppId(), "00112233445566");
    EXPECT_TRUE(sdk->IsDebugLog());
    // A refused placement id is replaced by the default, so the rewarded video still has a
    // placement.
    EXPECT_EQ(rewarded->mPlacementId_rewardvideo_all, PlatformSettings::kDefaultRewardedPlacementId);
    EXPECT_TRUE(log.Contains("adRewardedPlacementId is refused", engine::LogLevel::Error));
    // The refusal names the setting but not its value, so the refused text is searched for along
    // with the key. The error expected above means that the loop has at least one line to check.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("NOT-HEX"), std::string::npos) << line.text;
    }
}

TEST_F(AdSdkManagerTest, TwoRewardsReportedOnAnotherThreadRunTheActionOnceInTheNextFrame) {
    Start();
    // From here on the test itself reports what the ad network would, so it decides when a load or
    // reward arrives.
    sdk->SetFillsBySelf(false);
    MakeReady();
    int granted = 0;
    manager->ShowRewardedAd([&granted] { ++granted; });
    ASSERT_EQ(sdk->Shows().size(), 1u);
    EXPECT_EQ(sdk->Shows()[0].placementId, rewarded->mPlacementId_rewardvideo_all);
    EXPECT_EQ(sdk->Shows()[0].extras.at("Scenario"), PlatformSettings::kDefaultRewardedScenarioId);
    std::thread network([this] {
        sdk->ReportReward(rewarded->mPlacementId_rewardvideo_all);
        sdk->ReportReward(rewarded->mPlacementId_rewardvideo_all);
    });
    // Joined before the check, so both reports are in and the count is read without a race. It is
    // still 0: the reporting thread does not run the action itself.
    network.join();
    EXPECT_EQ(granted, 0);
    harness.Drive().Frames(1);
    EXPECT_EQ(granted, 1);
    // These frames show that the second report was not left waiting to grant the reward later.
    harness.Drive().Frames(5);
    EXPECT_EQ(granted, 1);
}

TEST_F(AdSdkManagerTest, AClosedVideoGrantsNothingAndAThrowingRewardRunsOnce) {
    Start();
    sdk->SetFillsBySelf(false);
    MakeReady();
    int tries = 0;
    manager->ShowRewardedAd([&tries] {
        // Counted before the throw, so tries holds the number of times the action was started.
        ++tries;
        throw std::runtime_error("reward failed");
    });
    // Closing the video runs nothing but keeps the action: the reward reported further down still
    // finds it.
    sdk->ReportVideoClosed(rewarded->mPlacementId_rewardvideo_all);
    harness.Drive().Frames(3);
    EXPECT_EQ(tries, 0);
    engine::LogCapture log;
    sdk->ReportReward(rewarded->mPlacementId_rewardvideo_all);
    // Four frames give an action left pending after its exception the chance to run again. One try
    // and an empty rewardAction show that it was dropped although it threw.
    harness.Drive().Frames(4);
    EXPECT_EQ(tries, 1);
    EXPECT_TRUE(log.Contains("reward failed", engine::LogLevel::Error));
    EXPECT_FALSE(manager->rewardAction);
}

TEST_F(AdSdkManagerTest, AShowOfAnUnreadyVideoTipsThatItCannotPlayAndALoadFailureIsLogged) {
    Start();
    sdk->SetFillsBySelf(false);
    const std::string id = rewarded->mPlacementId_rewardvideo_all;
    engine::LogCapture log;
    // With the SDK's own fills off and this failure reported, the placement is not ready for the
    // show below.
    sdk->ReportLoadFailed(engine::AdFormat::RewardedVideo, id, 3, "no fill");
    harness.Drive().Frames(1);
    EXPECT_TRUE(log.Contains("Developer callback onAdLoadFail : : " + id + "--erg.errorCode:3--msg:no fill"));
    EXPECT_TRUE(log.Contains("status: Load failed."));
    manager->ShowRewardedAd([] {});
    EXPECT_TRUE(sdk->Shows().empty());
    EXPECT_TRUE(log.Contains("激励视频无法播放"));
    // The tip has to reach the interface before the state is read.
    harness.Drive().Frames(2);
    bool isTipped = false;
    nlohmann::json state = harness.Drive().State();
    // Other tips may be on screen too, so one match anywhere in the list is enough.
    for (const auto& tip : state["ui"]["tips"]) isTipped = isTipped || tip["text"] == "激励视频无法播放";
    EXPECT_TRUE(isTipped);
}

TEST_F(AdSdkManagerTest, ShowRewardAdGrantsAtOnceAndWithoutAnActionDoesNothing) {
    Start();
    int granted = 0;
    // This goes through AdManager, whose call runs the action before it returns. No frame is
    // driven, and the SDK records no show, unlike with ShowRewardedAd of the SDK manager.
    AdManager::Instance()->ShowRewardAd([&granted] { ++granted; });
    EXPECT_EQ(granted, 1);
    AdManager::Instance()->ShowRewardAd(nullptr);
    EXPECT_TRUE(sdk->Shows().empty()) << "a feature's reward never waits for the SDK";
}

TEST_F(AdSdkManagerTest, TheInterstitialShowsWithoutAskingAndTheRetryDelaysDoubleUpToSixtyFourSeconds) {
    Start();
    AutoInterstitialAdOperator* interstitial = AutoInterstitialAdOperator::instance();
    ASSERT_NE(interstitial, nullptr);
    // Starting the scene may already have asked for readiness, so the count is compared with this
    // value and not with 0.
    int queries = sdk->ReadyQueryCount();
    manager->ShowInterstitialAd();
    EXPECT_EQ(sdk->ReadyQueryCount(), queries);
    ASSERT_EQ(sdk->Shows().size(), 1u);
    EXPECT_EQ(sdk->Shows()[0].format, engine::AdFormat::Interstitial);
    EXPECT_EQ(sdk->Shows()[0].extras.at("Scenario"), PlatformSettings::kDefaultInterstitialScenarioId);

    std::vector<float> delays;
    // The lambda refers to the local delays, so the subscription is removed under the same owner
    // at the end of the test; left in place, it would refer to a vector that is gone.
    interstitial->retryLoadAdAttemptEvent.Add(this, "delay", [&delays](float d) { delays.push_back(d); });
    // The delay is 2 to the power of the attempt, held at 64: attempt 1 gives 2, attempt 6 gives
    // 64, and attempt 7 would give 128. The attempt count itself is not capped and reaches 8,
    // until a successful load sets it back to 0.
    for (int i = 0; i < 8; ++i) interstitial->retryAdAttempt();
    EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64}));
    EXPECT_EQ(interstitial->retryAdAttemptCount, 8);
    interstitial->setLoadSuccess();
    EXPECT_EQ(interstitial->retryAdAttemptCount, 0);
    interstitial->retryLoadAdAttemptEvent.RemoveAll(this);
}

TEST_F(AdSdkManagerTest, ALaterCopyOfTheManagerDestroysItsOwnObjectAndTouchesNothing) {
    Start();
    size_t subscribers = sdk->SubscriberCount();
    engine::GameObject* copy = harness.App().GetScene().CreateObject("AdSdkManagerCopy");
    // The copy destroys its object within the next frames, after which the plain pointer must not
    // be used. The Ref reads as null once the object is gone.
    engine::Ref<engine::GameObject> copyRef(copy);
    copy->AddComponent<AdSdkManager>();
    harness.Drive().Frames(2);
    EXPECT_FALSE(copyRef.Get());
    // The first manager must remain the instance, and neither a subscriber nor a second placement
    // may be left behind by the copy.
    EXPECT_EQ(AdSdkManager::instance(), manager);
    EXPECT_EQ(sdk->SubscriberCount(), subscribers);
    EXPECT_EQ(sdk->AutoLoadPlacements(engine::AdFormat::RewardedVideo).size(), 1u);
}

TEST_F(AdSdkManagerTest, TheManagersDestroyDropsTheRewardedSubscriptionAndPlacement) {
    Start();
    size_t subscribers = sdk->SubscriberCount();
    ASSERT_GE(subscribers, 1u);
    engine::GameObject::Destroy(manager->gameObject());
    // The destruction is carried out as the frame runs. Exactly one subscription goes with the
    // manager, so those of other subscribers are left alone.
    harness.Drive().Frames(1);
    EXPECT_EQ(sdk->SubscriberCount(), subscribers - 1);
    EXPECT_TRUE(sdk->AutoLoadPlacements(engine::AdFormat::RewardedVideo).empty());
}

}  // namespace
