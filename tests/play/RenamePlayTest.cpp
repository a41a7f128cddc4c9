// The main menu's rename as a player meets it, headless in the game scene with the shipped word list:
// a listed word turns into stars in the input as it is typed, a bad name is refused with the dialog's
// tip and the dialog stays open, a good one is taken and shown in the top bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "engine/app/Driver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDialog = "MainCanvas/RenameDialog";
constexpr const char* kInput = "MainCanvas/RenameDialog/Box/InputField";
constexpr const char* kTip = "只能输入6个字内的汉字、字母、数字";

class RenamePlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("rename");
        GameHarness::MarkReturningPlayer();
        shots = fs::path(RAID_BINARY_DIR) / "screenshots" / "rename";
        fs::create_directories(shots);
        GameHarnessOptions options = GameHarnessOptions::Offscreen(1280, 640, 28);
        harness.Start(options);
        driver = &harness.Drive();
        ASSERT_TRUE(GameManager::Instance() && GameManager::Instance()->IsStartupFinished());
        ASSERT_TRUE(Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn"));
        driver->Seconds(1.0);
    }
    void TearDown() override { harness.Close(); }

    bool Run(const std::string& line) {
        std::string error;
        bool isDone = driver->RunLine(line, error);
        EXPECT_TRUE(isDone) << line << ": " << error;
        return isDone;
    }
    void ExpectInput(const std::string& text) { Run("expect " + std::string(kInput) + " text " + text); }
    bool HasTip(const std::string& text) {
        nlohmann::json state = driver->State();
        for (const auto& tip : state["ui"]["tips"])
            if (tip["text"] == text) return true;
        return false;
    }
    void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(driver->Screenshot((shots / (name + ".png")).string(), error)) << error;
    }
    std::string InputText() {
        engine::RectTransform* node = engine::UiSystem::Current()->FindRect(kInput);
        engine::InputField* field = node ? node->GetComponent<engine::InputField>() : nullptr;
        return field ? field->text() : "(no input field)";
    }
    void ClearInput() {
        for (int i = 0; i < 8; ++i) {
            driver->KeyPress("Backspace");
            driver->Frames(2);
        }
        EXPECT_EQ(InputText(), "");
    }

    GameHarness harness;
    engine::Driver* driver = nullptr;
    fs::path shots;
};

TEST_F(RenamePlayTest, AListedWordIsMaskedAsItIsTypedAndABadNameIsRefused) {
    ASSERT_TRUE(Run("click MainCanvas/MainMenuPanel/TopBar/RenameBtn"));
    ASSERT_TRUE(Run("expect " + std::string(kDialog) + " active true"));
    ASSERT_TRUE(Run("click " + std::string(kInput)));

    // "admin" is listed: the stars come with the letter that completes it, not before.
    Run("type adm");
    ExpectInput("adm");
    Run("type i");
    ExpectInput("admi");
    Run("type n");
    ExpectInput("*****");
    // Case does not hide a word.
    ClearInput();
    Run("type g");
    ExpectInput("g");
    Run("type M");
    ExpectInput("**");
    ClearInput();
    Run("type 你是傻逼");
    ExpectInput("你是**");
    Shot("masked");

    // Stars are no name: refused with the tip, the dialog open with its text.
    ASSERT_TRUE(Run("click " + std::string(kDialog) + "/Box/ConfirmBtn"));
    // Tips rise in a moment after they are asked for.
    driver->Seconds(0.3);
    EXPECT_TRUE(HasTip(kTip));
    Run("expect " + std::string(kDialog) + " active true");
    ExpectInput("你是**");
    driver->Seconds(0.4);
    Shot("refused");

    auto* local = LocalStorage::Instance();
    ASSERT_NE(local, nullptr);
    std::string before = local->basicInformation.nickName;
    EXPECT_NE(before, "你是**");
    driver->Seconds(2.0);

    // The confirm took the focus from the input; a tap gives it back.
    ASSERT_TRUE(Run("click " + std::string(kInput)));
    ClearInput();
    Run("type 枪神Ab1");
    ExpectInput("枪神Ab1");
    ASSERT_TRUE(Run("click " + std::string(kDialog) + "/Box/ConfirmBtn"));
    Run("expect " + std::string(kDialog) + " active false");
    EXPECT_EQ(local->basicInformation.nickName, "枪神Ab1");
    Run("expect MainCanvas/MainMenuPanel/TopBar/NickNameText text 枪神Ab1");

    // Opened again the dialog starts empty, and the filter works as before.
    ASSERT_TRUE(Run("click MainCanvas/MainMenuPanel/TopBar/RenameBtn"));
    EXPECT_EQ(InputText(), "");
    ASSERT_TRUE(Run("click " + std::string(kInput)));
    Run("type 外挂");
    ExpectInput("**");
}

}  // namespace
