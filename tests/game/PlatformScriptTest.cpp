// Messages of the phone side in the game scene: the strict reader, the queue handled in the next
// frame in arrival order, kind 700 as a plain capped tip, every other kind and every bad text dropped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Online/PlatMsgManager.h"
#include "Online/PlatformScript.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/Utf8.h"
#include "support/GameHarness.h"

namespace {

// Checks phone messages at two levels: the static reader and tip cleaner of PlatformScript are
// called directly, then a running game gets the same JSON through PlatformBridge. This builder
// supplies a message with every key present, so a test can spoil or erase one key and tie the
// rejection to it. In the running game a sent message has no effect until a frame is run; after
// that its traces are the log and the tips in the interface's state. The bridge and script
// pointers are filled by the fixture only after the harness has started. The last test leaves
// messages aside and queries PlatMsgManager.
nlohmann::json Message(int kind, const std::string& text) {
    return {{"iMsgId", kind},  {"iParam1", 0},      {"iParam2", 0},    {"iParam3", 0},
            {"iParam4", 0},    {"strParam1", text}, {"strParam2", ""}, {"strParam3", ""},
            {"strParam4", ""}, {"strParam5", ""},   {"strParam6", ""}};
}

TEST(PlatformScriptReadTest, EveryKeyIsRequiredWithItsOwnKind) {
    nlohmann::json whole = Message(700, "你好");
    // The lowest 32-bit value must still be accepted; the table below holds the first value past
    // it on either side.
    whole["iParam3"] = -2147483648LL;
    whole["strParam6"] = "六";
    std::string error;
    auto msg = PlatformScript::Read(whole.dump(), error);
    ASSERT_TRUE(msg) << error;
    EXPECT_EQ(msg->iMsgId, 700);
    EXPECT_EQ(msg->iParam3, -2147483648LL);
    EXPECT_EQ(msg->strParam1, "你好");
    EXPECT_EQ(msg->strParam6, "六");

    // Each spoil changes one key of an otherwise valid message, and the error is compared whole,
    // so a reader that complains about another key fails the case.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* error;
    };
    // The range cases sit one step outside the limits: 2147483648 is the 32-bit maximum plus one,
    // -2147483649 the minimum minus one. Both are written as 64-bit literals because they don't
    // fit an int.
    const std::vector<Case> cases = {
        {"no strParam6", [](nlohmann::json& j) { j.erase("strParam6"); }, "no \"strParam6\""},
        {"no iMsgId", [](nlohmann::json& j) { j.erase("iMsgId"); }, "no \"iMsgId\""},
        {"a text as kind", [](nlohmann::json& j) { j["iMsgId"] = "700"; }, "\"iMsgId\" is not an integer"},
        {"a fraction", [](nlohmann::json& j) { j["iParam2"] = 1.5; }, "\"iParam2\" is not an integer"},
        {"past 32 bits", [](nlohmann::json& j) { j["iParam4"] = 2147483648LL; },
         "\"iParam4\" is outside 32 bits"},
        {"below 32 bits", [](nlohmann::json& j) { j["iParam1"] = -2147483649LL; },
         "\"iParam1\" is outside 32 bits"},
        {"a number as text", [](nlohmann::json& j) { j["strParam2"] = 5; }, "\"strParam2\" is not a text"},
        {"null text", [](nlohmann::json& j) { j["strParam1"] = nullptr; }, "\"strParam1\" is not a text"},
    };
    // The message is built anew and the error cleared for each case, so neither an earlier spoiled
    // key nor an earlier error text can decide the result.
    for (const Case& c : cases) {
        nlohmann::json j = Message(700, "x");
        c.spoil(j);
        error.clear();
        EXPECT_FALSE(PlatformScript::Read(j.dump(), error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // "[1,2]" and "700" are valid JSON but no objects; they get the same error as text that
    // doesn't parse at all.
    for (const char* text : {"", "not json", "[1,2]", "{\"iMsgId\":700", "700"}) {
        EXPECT_FALSE(PlatformScript::Read(text, error)) << text;
        EXPECT_EQ(error, "not a JSON object") << text;
    }
}

TEST(PlatformScriptReadTest, ATipIsPlainTextOfBoundedLength) {
    EXPECT_EQ(PlatformScript::TipText("一\n二\t三"), "一 二 三");
    std::string longText;
    // Each of these characters takes three bytes in UTF-8, so the text has 1500 bytes but 500 code
    // points. The cap is compared in code points.
    for (int i = 0; i < 500; ++i) longText += "长";
    EXPECT_EQ(engine::Utf8::CodePointCount(PlatformScript::TipText(longText)),
              PlatformScript::kMaxTipCharacters);
    EXPECT_EQ(PlatformScript::TipText("<color=red>红</color>"), "<color=red>红</color>")
        << "markup stays text";
}

class PlatformScriptTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("bridge");
        harness.Start();
        bridge = harness.App().Services().Find<engine::PlatformBridge>();
        ASSERT_NE(bridge, nullptr);
        script = harness.Find<PlatformScript>();
        ASSERT_NE(script, nullptr);
    }
    void TearDown() override { harness.Close(); }
    // Reads the interface's state afresh on each call. A missing key in this non-const JSON
    // becomes null, which loops zero times, so no tips gives an empty list.
    std::vector<std::string> Tips() {
        std::vector<std::string> tips;
        nlohmann::json state = harness.Drive().State();
        for (const auto& tip : state["ui"]["tips"]) tips.push_back(tip["text"].get<std::string>());
        return tips;
    }

    GameHarness harness;
    engine::PlatformBridge* bridge = nullptr;
    PlatformScript* script = nullptr;
};

TEST_F(PlatformScriptTest, MessagesFromAnotherThreadAreTippedInTheNextFrameInArrivalOrderAndOthersDropped) {
    engine::LogCapture log;
    // One thread sends all four messages, which fixes their order, and the join makes sure all are
    // sent before the checks begin.
    std::thread phone([this] {
        bridge->Send("PlatformScript", "OnMessage", Message(700, "第一条").dump());
        bridge->Send("PlatformScript", "OnMessage", Message(701, "不显示").dump());
        nlohmann::json missing = Message(700, "缺一个键");
        missing.erase("strParam6");
        bridge->Send("PlatformScript", "OnMessage", missing.dump());
        bridge->Send("PlatformScript", "OnMessage", Message(700, "第二条").dump());
    });
    phone.join();
    // Sending alone must leave the script's queue empty: the messages reach it only when a frame
    // runs on the game's side.
    EXPECT_TRUE(script->msgQueue.empty());
    harness.Drive().Frames(1);
    EXPECT_TRUE(log.Contains("OnMessage:700"));
    // Kind 701 is read and its number logged, but its text must appear neither in the log nor
    // among the tips.
    EXPECT_TRUE(log.Contains("OnMessage:701"));
    EXPECT_TRUE(log.Contains("no \"strParam6\"", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("第一条"));
    EXPECT_TRUE(log.Contains("第二条"));
    EXPECT_FALSE(log.Contains("不显示"));
    EXPECT_TRUE(script->msgQueue.empty()) << "the queue is emptied in the frame";
    harness.Drive().Frames(3);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"第一条", "第二条"}));
}

TEST_F(PlatformScriptTest, AfterASceneReloadTheSameBridgeReachesTheNewPlatformScript) {
    harness.App().RequestSceneReload();
    harness.Drive().Frames(2);
    // The bridge is a service of the application and outlives the scene, so the old pointer must
    // still match. The script belongs to the scene and is looked up again; the pointer from SetUp
    // must not be used here.
    ASSERT_EQ(harness.App().Services().Find<engine::PlatformBridge>(), bridge);
    PlatformScript* again = harness.Find<PlatformScript>();
    ASSERT_NE(again, nullptr);
    bridge->Send("PlatformScript", "OnMessage", Message(700, "重载之后").dump());
    harness.Drive().Frames(3);
    EXPECT_EQ(Tips(), std::vector<std::string>{"重载之后"});
}

TEST_F(PlatformScriptTest, TheHelperHasNoHandleHereSoItsQueriesAnswerEmptyAndTheMemoryFiguresAreTheMachines) {
    PlatMsgManager* helper = PlatMsgManager::instance();
    ASSERT_NE(helper, nullptr);
    EXPECT_FALSE(helper->HasClassHandle());
    EXPECT_EQ(helper->GetIntFromPlatform(1), 0);
    // Even the total-memory query answers 0 without a handle; the machine's figures come only from
    // the static functions below.
    EXPECT_EQ(helper->GetLongFromPlatform(PlatMsgManager::kTotalMemory), 0);
    EXPECT_EQ(helper->GetLongFromPlatform2(1, 1, 2, 3, 4, "a", "b", "c", "d", "e", "f"), 0);
    EXPECT_EQ(helper->GetStringFromPlatform(1), "");
    int64_t total = PlatMsgManager::GetWinTotalMemory();
    int64_t available = PlatMsgManager::GetWinAvailMemory();
    int64_t used = PlatMsgManager::GetWinUsedMemory();
    // The limits are loose because the figures differ by machine: 64LL << 20 is 67,108,864 and 1LL
    // << 20 is 1,048,576.
    EXPECT_GT(total, 64LL << 20);
    EXPECT_GT(available, 0);
    EXPECT_LE(available, total);
    EXPECT_GT(used, 1LL << 20);
    EXPECT_LT(used, total);
}

}  // namespace
