// The tutorial's seven videos as a new player meets them in the training room: each is opened through
// the interface (the video dialog's "我知道了", then the tutorial's "下个教程"), and its picture moves
// on the screen while it plays, with no placeholder drawn. Screenshots go to the build folder.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "Raid/TutorialManager.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDialog = "MainCanvas/VideoDialog(Clone)/Dialog";
constexpr const char* kScreen = "MainCanvas/VideoDialog(Clone)/Dialog/VideoScreen";

// A digest of the pixels of one screen rectangle of a screenshot.
uint64_t DigestOf(const fs::path& png, const engine::Rect& area) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return 0;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return 0;
    uint64_t hash = 1469598103934665603ull;
    int x0 = std::max(0, int(area.x)), y0 = std::max(0, int(area.y));
    int x1 = std::min(rgb->w, int(area.XMax())), y1 = std::min(rgb->h, int(area.YMax()));
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
        for (int x = x0 * 3; x < x1 * 3; ++x) hash = (hash ^ row[x]) * 1099511628211ull;
    }
    SDL_FreeSurface(rgb);
    return hash;
}

class TutorialVideoPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("tutorial-video");
        GameHarnessOptions options;
        options.backend = engine::BackendKind::Offscreen;
        // Only the screenshots draw: a minute of tutorial drawn at 60 Hz would be slow for nothing.
        options.isDrawingEveryFrame = false;
        options.seed = 25;
        harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
    }
    void TearDown() override { harness.Close(); }

    bool Run(const std::string& line) {
        std::string error;
        bool isDone = driver->RunLine(line, error);
        EXPECT_TRUE(isDone) << line << ": " << error;
        return isDone;
    }
    fs::path Shot(const std::string& name) {
        fs::path shot = fs::path(RAID_BINARY_DIR) / "screenshots" / name;
        fs::create_directories(shot.parent_path());
        std::string error;
        EXPECT_TRUE(driver->Screenshot(shot.string(), error)) << error;
        return shot;
    }
    // A screenshot and the placeholders drawn in it.
    fs::path Shot(const std::string& name, int& placeholders) {
        app->GetGraphics().ResetPlaceholderCount();
        fs::path shot = Shot(name);
        placeholders = app->GetGraphics().PlaceholderCount();
        return shot;
    }

    GameHarness harness;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
};

}  // namespace

TEST_F(TutorialVideoPlayTest, EachOfTheSevenVideosPlaysItsPictureInTheDialog) {
    ASSERT_TRUE(Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn"));
    driver->Frames(5);
    ASSERT_EQ(driver->State()["game"]["state"], "trainingRoom");
    const auto& lessons = TutorialManager::TitleAndVideoPaths();
    ASSERT_EQ(lessons.size(), 7u);
    for (size_t i = 0; i < lessons.size(); ++i) {
        SCOPED_TRACE(lessons[i].value);
        Run(std::string("expect ") + kDialog + " active true");
        Run(std::string("expect ") + kDialog + "/TitleText text " + lessons[i].key);
        Run(std::string("expect ") + kScreen + "/ClipName active false");
        engine::RectTransform* screen = engine::UiSystem::Current()->FindRect(kScreen);
        ASSERT_NE(screen, nullptr);
        engine::Rect area = screen->ScreenRect();
        ASSERT_GT(area.width, 300.0f);

        int withDialog = 0;
        fs::path early = Shot("tutorial-video-" + std::to_string(i) + "-a.png", withDialog);
        driver->Seconds(1.5);
        fs::path later = Shot("tutorial-video-" + std::to_string(i) + "-b.png");
        uint64_t a = DigestOf(early, area), b = DigestOf(later, area);
        EXPECT_NE(a, 0u);
        EXPECT_NE(a, b) << "the picture moves while the lesson plays";

        // The hold-back of 5 s ends, the player confirms, and after the 5 s countdown asks for the next.
        driver->Seconds(4.0);
        ASSERT_TRUE(Run(std::string("click ") + kDialog + "/ConfirmBtn"));
        Run(std::string("expect ") + kDialog + " active false");
        if (i + 1 == lessons.size()) break;
        // What the room and the HUD draw without art is not the dialog's; the dialog adds nothing to it.
        // (The last lesson shows the room's exit, so the replay below checks that one.)
        int withoutDialog = 0;
        Shot("tutorial-video-" + std::to_string(i) + "-closed.png", withoutDialog);
        EXPECT_EQ(withDialog, withoutDialog) << "the picture is the clip's, not the placeholder";
        driver->Seconds(5.2);
        ASSERT_TRUE(Run("click MainCanvas/TutorialControls/VideoBtnLayout/NextVideoBtn"));
    }
    Run("expect MainCanvas/TutorialControls/VideoBtnLayout/NextVideoBtn/Text text 完成教程");

    // The replay button shows the last lesson again, playing at once.
    int without = 0, with = 0;
    Shot("tutorial-video-done.png", without);
    ASSERT_TRUE(Run("click MainCanvas/TutorialControls/VideoBtnLayout/CurrentVideoBtn"));
    Run(std::string("expect ") + kDialog + "/TitleText text " + lessons.back().key);
    Run(std::string("expect ") + kScreen + "/ClipName active false");
    Shot("tutorial-video-replay.png", with);
    EXPECT_EQ(with, without);
}
