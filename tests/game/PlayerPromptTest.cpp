// The rules' tips go to whichever prompt the scene's table holds: the interface answers them on screen,
// but a prompt put in before it woke (a test's recorder) keeps them, also after a scene reload.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/RaidFlowViewRecorder.h"

namespace {

constexpr const char* kRenameTip = "只能输入6个字内的汉字、字母、数字";

class PlayerPromptTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("prompt");
        GameHarness::MarkReturningPlayer();
    }
    void TearDown() override { harness.Close(); }

    void Run(const std::string& line) {
        std::string error;
        EXPECT_TRUE(harness.Drive().RunLine(line, error)) << line << ": " << error;
    }
    // A name the rules refuse, confirmed in the main menu's rename dialog.
    void ConfirmAnEmptyName() {
        harness.LogIn();
        harness.Drive().Frames(3);
        Run("click MainCanvas/MainMenuPanel/TopBar/RenameBtn");
        Run("click MainCanvas/RenameDialog/Box/ConfirmBtn");
        harness.Drive().Seconds(0.3);
    }
    std::vector<std::string> ScreenTips() {
        std::vector<std::string> texts;
        nlohmann::json state = harness.Drive().State();
        for (auto& tip : state["ui"]["tips"]) texts.push_back(tip["text"].get<std::string>());
        return texts;
    }

    GameHarness harness;
};

}  // namespace

TEST_F(PlayerPromptTest, WithNothingPutTheInterfaceShowsTheTip) {
    harness.Start();
    ConfirmAnEmptyName();
    EXPECT_EQ(ScreenTips(), std::vector<std::string>{kRenameTip});
}

TEST_F(PlayerPromptTest, ARecorderPutBeforeTheStartReceivesTheTipsThroughAReload) {
    auto recorder = std::make_shared<RaidFlowViewRecorder>();
    harness.services.prompt = recorder;
    harness.Start();
    ConfirmAnEmptyName();
    EXPECT_EQ(recorder->tips, std::vector<std::string>{kRenameTip});
    EXPECT_TRUE(ScreenTips().empty()) << "the interface left the tip to the recorder";

    recorder->tips.clear();
    harness.Drive().ReloadScene();
    harness.Drive().Frames(3);
    ConfirmAnEmptyName();
    EXPECT_EQ(recorder->tips, std::vector<std::string>{kRenameTip});
}
