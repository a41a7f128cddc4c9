// A message of the phone side as a script sends it: the driver's platform-send reaches the scene's
// PlatformScript, and kind 700 shows its text as a tip in the next frame, plain and on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Driver.h"
#include "support/GameHarness.h"
#include "support/ScreenCheck.h"

namespace fs = std::filesystem;

namespace {

std::string Message(int kind, const std::string& text) {
    nlohmann::json j = {{"iMsgId", kind},  {"iParam1", 0},      {"iParam2", 0},    {"iParam3", 0},
                        {"iParam4", 0},    {"strParam1", text}, {"strParam2", ""}, {"strParam3", ""},
                        {"strParam4", ""}, {"strParam5", ""},   {"strParam6", ""}};
    return j.dump();
}

std::vector<std::string> Tips(engine::Driver& driver) {
    nlohmann::json state = driver.State();
    std::vector<std::string> tips;
    for (const auto& tip : state["ui"]["tips"]) tips.push_back(tip["text"].get<std::string>());
    return tips;
}

TEST(PlatformBridgePlayTest, AMessageSentByTheDriverShowsItsTextAsATipAndOtherKindsShowNothing) {
    GameHarness harness;
    harness.OpenDataFolder("bridge-play");
    GameHarness::MarkReturningPlayer();
    GameHarnessOptions options;
    options.backend = engine::BackendKind::Offscreen;
    options.isDrawingEveryFrame = false;
    harness.Start(options);
    engine::Driver& driver = harness.Drive();
    std::string error;
    ASSERT_TRUE(driver.RunLine("click MainCanvas/LoginPanel/Box/LocalLoginBtn", error)) << error;
    driver.Seconds(1.0);

    ASSERT_TRUE(driver.RunLine("platform-send PlatformScript OnMessage " + Message(701, "不该出现"), error))
        << error;
    ASSERT_TRUE(driver.RunLine(
        "platform-send PlatformScript OnMessage " + Message(700, "<b>手机端</b>的消息"), error))
        << error;
    driver.Frames(60);
    EXPECT_EQ(Tips(driver), std::vector<std::string>{"<b>手机端</b>的消息"}) << "a phone text stays plain";
    ScreenCheck::Expect(harness.App(), "bridge tip");
    fs::path shots = fs::path(RAID_BINARY_DIR) / "screenshots" / "bridge";
    fs::create_directories(shots);
    EXPECT_TRUE(driver.Screenshot((shots / "bridge-tip.png").string(), error)) << error;

    // A text that is no message changes nothing on screen.
    ASSERT_TRUE(driver.RunLine("platform-send PlatformScript OnMessage {\"iMsgId\":700}", error)) << error;
    driver.Seconds(5.0);
    EXPECT_TRUE(Tips(driver).empty());
    harness.Close();
}

}  // namespace
