// The local ad SDK and the phone-side bridge: what is reported or sent on another thread reaches the
// game only in a frame, on the main thread, in order; what nobody receives is dropped.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/LocalAdSdk.h"
#include "engine/platform/PlatformBridge.h"

namespace {

using coretest::CoreTest;
using engine::AdEvent;
using engine::AdEventKind;
using engine::AdFormat;

// An empty component, needed only as the owner that PlatformBridge::Register takes.
class Listener : public engine::ComponentOf<Listener> {};

TEST(MainThreadQueueTest, RunsPostsOfManyThreadsOnceEachInPostingOrderPerThreadAndSurvivesAThrow) {
    engine::MainThreadQueue queue;
    // The posting threads only capture a reference to it. It is written by the tasks themselves,
    // which run on this thread inside RunPending, so it needs no lock.
    std::vector<std::string> ran;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&queue, &ran, t] {
            for (int i = 0; i < 50; ++i)
                queue.Post([&ran, t, i] { ran.push_back(std::to_string(t) + ":" + std::to_string(i)); });
        });
    // Joining first makes sure that the two posts below come behind all 200 others, which is what
    // lets the test expect "after" at the very end.
    for (auto& th : threads) th.join();
    // Placed before another task on purpose: the exception must be logged and the task behind it
    // must still run.
    queue.Post([] { throw std::runtime_error("broken task"); });
    queue.Post([&ran] { ran.push_back("after"); });
    EXPECT_TRUE(ran.empty());
    engine::LogCapture log;
    // 4 x 50 posts and the two from this thread make 202. The throwing task counts as run but adds
    // no line, hence 201 entries.
    EXPECT_EQ(queue.RunPending(), 202u);
    ASSERT_EQ(ran.size(), 201u);
    EXPECT_EQ(ran.back(), "after");
    EXPECT_TRUE(log.Contains("broken task", engine::LogLevel::Error));
    // How the threads interleave is not fixed, so order is checked per thread. Starting at -1,
    // each number must be one above the last and end at 49, which catches a lost, repeated or
    // swapped task.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (auto& r : ran)
            if (r.rfind(std::to_string(t) + ":", 0) == 0) {
                // The thread number is a single digit, so the index starts after two characters:
                // "3:17" gives 17.
                int i = std::stoi(r.substr(2));
                EXPECT_EQ(i, last + 1);
                last = i;
            }
        EXPECT_EQ(last, 49);
    }
    EXPECT_EQ(queue.RunPending(), 0u);
}

TEST_F(CoreTest, AdSdkRecordsTheGamesCallsAndDeliversReportsOfAnotherThreadInTheNextFrame) {
    engine::LocalAdSdk sdk;
    sdk.DeliverEachFrame(*app);
    // With filling by itself switched off, the events heard come only from the reports and shows
    // made in this test.
    sdk.SetFillsBySelf(false);
    std::vector<std::string> heard;
    std::thread::id mainThread = std::this_thread::get_id();
    bool isAlwaysMain = true;
    sdk.Subscribe(AdFormat::RewardedVideo, [&](const AdEvent& e) {
        heard.push_back(std::string(engine::AdEventKindName(e.kind)) + " " + e.placementId);
        // Joined with the earlier result, so a single delivery on another thread leaves the flag
        // false for good.
        isAlwaysMain = isAlwaysMain && std::this_thread::get_id() == mainThread;
    });
    sdk.Start("a5f0c3e9b1d247", "secret-key");
    // The placement is given twice but must be kept once.
    sdk.AddAutoLoadPlacements(AdFormat::RewardedVideo, {"p1", "p1"});
    EXPECT_EQ(sdk.StartCount(), 1);
    EXPECT_TRUE(sdk.HasAppKey());
    EXPECT_EQ(sdk.AutoLoadPlacements(AdFormat::RewardedVideo), std::vector<std::string>{"p1"});
    EXPECT_FALSE(sdk.IsReady("p1"));

    std::thread network([&sdk] {
        sdk.ReportLoadFailed(AdFormat::RewardedVideo, "p1", 3, "no fill");
        sdk.ReportLoaded(AdFormat::RewardedVideo, "p1");
        sdk.ReportReward("p1");
    });
    network.join();
    // The reporting thread has finished, so the events are already waiting. They stay unheard
    // until a frame runs.
    EXPECT_TRUE(heard.empty()) << "nothing reaches the game between frames";
    // Readiness follows the report at once, ahead of the event that tells the game about it, and
    // the earlier failed load does not stand in its way.
    EXPECT_TRUE(sdk.IsReady("p1"));
    // The two IsReady calls made so far, one before the reports and one after.
    EXPECT_EQ(sdk.ReadyQueryCount(), 2);
    app->RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"loadFailed p1", "loaded p1", "reward p1"}));
    EXPECT_TRUE(isAlwaysMain);

    sdk.Show(AdFormat::RewardedVideo, "p1", {{"Scenario", "s1"}});
    ASSERT_EQ(sdk.Shows().size(), 1u);
    EXPECT_EQ(sdk.Shows()[0].extras.at("Scenario"), "s1");
    EXPECT_FALSE(sdk.IsReady("p1")) << "a shown placement is used up";
    // The placement was used up by the first show and nothing has loaded it since, so this show
    // fails, and the failure too arrives as an event in the next frame.
    sdk.Show(AdFormat::RewardedVideo, "p1", {});
    app->RunFrame();
    EXPECT_EQ(heard.back(), "videoPlayFailed p1");
    sdk.RemoveAutoLoadPlacements(AdFormat::RewardedVideo, {"p1"});
    EXPECT_TRUE(sdk.AutoLoadPlacements(AdFormat::RewardedVideo).empty());
}

TEST_F(CoreTest, AdSdkFillingBySelfLoadsARegisteredPlacementAndPlaysAShowToItsReward) {
    engine::LocalAdSdk sdk;
    sdk.DeliverEachFrame(*app);
    std::vector<AdEventKind> heard;
    sdk.Subscribe(AdFormat::RewardedVideo, [&](const AdEvent& e) { heard.push_back(e.kind); });
    // Filling by itself is left at its default here, so registering the placement is enough for a
    // Loaded event in the next frame.
    sdk.AddAutoLoadPlacements(AdFormat::RewardedVideo, {"p1"});
    app->RunFrame();
    ASSERT_EQ(heard, std::vector<AdEventKind>{AdEventKind::Loaded});
    ASSERT_TRUE(sdk.IsReady("p1"));
    sdk.Show(AdFormat::RewardedVideo, "p1", {});
    app->RunFrame();
    // One frame brings the whole course of the show in this order. The last Loaded follows the
    // close while p1 is still registered for automatic loading.
    EXPECT_EQ(heard, (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::VideoStarted,
                                               AdEventKind::VideoEnded, AdEventKind::Reward,
                                               AdEventKind::VideoClosed, AdEventKind::Loaded}));
}

TEST_F(CoreTest, BridgeHandsMessagesOfAnotherThreadToTheNamedObjectsOperationInSendingOrder) {
    engine::PlatformBridge bridge;
    bridge.DeliverEachFrame(*app);
    engine::GameObject* receiver = scene().CreateObject("PlatformScript");
    auto* owner = receiver->AddComponent<Listener>();
    engine::GameObject* other = scene().CreateObject("Other");
    auto* otherOwner = other->AddComponent<Listener>();
    std::vector<std::string> got, otherGot;
    std::thread::id mainThread = std::this_thread::get_id();
    bool isAlwaysMain = true;
    bridge.Register(*owner, "OnMessage", [&](const std::string& text) {
        got.push_back(text);
        isAlwaysMain = isAlwaysMain && std::this_thread::get_id() == mainThread;
    });
    // Registered under the same operation name as the first, so only the object's name can keep
    // the messages apart.
    bridge.Register(*otherOwner, "OnMessage", [&](const std::string& text) { otherGot.push_back(text); });

    std::thread phone([&bridge] {
        for (int i = 0; i < 20; ++i) bridge.Send("PlatformScript", "OnMessage", std::to_string(i));
        bridge.Send("PlatformScript", "OnOther", "no such operation");
        bridge.Send("Nobody", "OnMessage", "no such object");
        // One byte over the limit. It is dropped, which the count of 20 received messages below
        // confirms.
        bridge.Send("PlatformScript", "OnMessage",
                    std::string(engine::PlatformBridge::kMaxTextBytes + 1, 'x'));
    });
    phone.join();
    EXPECT_TRUE(got.empty());
    // Set up after the sending thread has ended and before the frame, so the warnings it catches
    // are written at delivery and not inside Send.
    engine::LogCapture log;
    app->RunFrame();
    ASSERT_EQ(got.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(got[i], std::to_string(i));
    EXPECT_TRUE(otherGot.empty());
    EXPECT_TRUE(isAlwaysMain);
    EXPECT_TRUE(log.Contains("no receiver for PlatformScript.OnOther", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("no receiver for Nobody.OnMessage", engine::LogLevel::Warning));

    // A destroyed receiver hears nothing more.
    engine::GameObject::Destroy(receiver);
    // The frame lets the destroy take effect before the late message is sent; the frame after that
    // message would deliver it if the registration were still there.
    app->RunFrame();
    bridge.Send("PlatformScript", "OnMessage", "late");
    app->RunFrame();
    EXPECT_EQ(got.size(), 20u);
}

TEST_F(CoreTest, TheSendCommandOfTheDriverReachesTheBridgeWithTheRestOfTheLineAsText) {
    engine::PlatformBridge bridge;
    bridge.DeliverEachFrame(*app);
    // The driver knows platform-send only through this call, so it has to come before RunLine.
    bridge.RegisterDriverCommand();
    auto* owner = scene().CreateObject("PlatformScript")->AddComponent<Listener>();
    std::vector<std::string> got;
    bridge.Register(*owner, "OnMessage", [&](const std::string& text) { got.push_back(text); });
    engine::Driver driver(*app);
    std::string error;
    // The first two words name the object and the operation. Everything behind them is one text,
    // so the space and the non-ASCII characters inside the JSON must arrive unchanged.
    ASSERT_TRUE(driver.RunLine(
        R"(platform-send PlatformScript OnMessage {"iMsgId":700,"strParam1":"你好 世界"})", error))
        << error;
    // As with any other message, the text waits for a frame before the receiver gets it.
    driver.Frames(1);
    EXPECT_EQ(got, std::vector<std::string>{R"({"iMsgId":700,"strParam1":"你好 世界"})"});
    // Without an operation the line is refused by its return value, and nothing is thrown.
    EXPECT_FALSE(driver.RunLine("platform-send PlatformScript", error));
}

}  // namespace
