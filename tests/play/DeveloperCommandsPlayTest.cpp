// The developer commands as a developer uses them, with the switch on: key T shows the sample dialog,
// and the view's tutorial button restarts the game, whose next local login enters the tutorial.
#include <gtest/gtest.h>

#include <string>

#include "Online/PlatformSettings.h"
#include "engine/app/Driver.h"
#include "engine/io/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"

namespace {

// Each test gets a freshly started game and plays it through script lines sent to the driver, then
// checks the outcome in the driver's state dump.
class DeveloperCommandsPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        // Set before Start, so the switch is already on while the game starts up.
        engine::Settings::SetString(PlatformSettings::kDeveloperCommandsKey, "true");
        harness.OpenDataFolder("developer-play");
        // Without this mark the first login could enter the tutorial, and the main menu check
        // would fail.
        GameHarness::MarkReturningPlayer();
        harness.Start();
        driver = &harness.Drive();
    }
    void TearDown() override {
        harness.Close();
        // Settings are static, so the switch would otherwise carry over into later tests in this
        // process.
        engine::Settings::Reset();
    }
    void Run(const std::string& line) {
        std::string error;
        // A failed line is recorded but does not stop the test; later steps still run.
        EXPECT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    std::string State() { return driver->State()["game"]["state"].get<std::string>(); }
    std::vector<std::string> Dialogs() {
        nlohmann::json state = driver->State();
        return state["ui"]["dialogs"].get<std::vector<std::string>>();
    }

    GameHarness harness;
    // Borrowed from the harness, and set only after Start.
    engine::Driver* driver = nullptr;
};

TEST_F(DeveloperCommandsPlayTest, KeyTShowsTheSampleDialogAndTheTutorialButtonRestartsIntoTheTutorial) {
    Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn");
    driver->Seconds(1.0);
    ASSERT_EQ(State(), "mainMenu");
    Run("key press T");
    driver->Frames(2);
    EXPECT_EQ(Dialogs(), std::vector<std::string>{"ConfirmDialog"});
    Run("key press Escape");
    driver->Frames(2);
    EXPECT_TRUE(Dialogs().empty());

    Run("click MainCanvas/DeveloperView/TestEntryBtn");
    Run("click MainCanvas/TestPanel/Box/EnterNewHandTutorialBtn");
    driver->Seconds(0.5);
    EXPECT_EQ(State(), "login") << "the game started over";
    Run("expect MainCanvas/TestPanel active false");
    // The same click that led to the main menu before now ends in the training room.
    Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn");
    driver->Seconds(1.0);
    EXPECT_EQ(State(), "trainingRoom");
}

}  // namespace
