// The tutorial's seven videos as a new player meets them in the training room: each is opened through
// the interface (the video dialog's "我知道了", then the tutorial's "下个教程"), and its picture moves
// on the screen while it plays, with no placeholder drawn. Screenshots go to the build folder. The
// video libraries are mapped only once a video opens; without them a lesson shows its title instead.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

extern "C" {
#include <libavcodec/version_major.h>
#include <libavformat/version_major.h>
#include <libavutil/version.h>
#include <libswscale/version_major.h>
}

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

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The versioned names the game opens the video libraries by.
std::vector<std::string> VideoLibraryNames() {
    return {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
            "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
            "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
            "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)};
}

// The video libraries this process has mapped.
std::vector<std::string> MappedVideoLibraries() {
    std::string maps = ReadFile("/proc/self/maps");
    std::vector<std::string> mapped;
    for (const std::string& name : VideoLibraryNames())
        if (maps.find("/" + name) != std::string::npos) mapped.push_back(name);
    return mapped;
}

class TutorialVideoPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("tutorial-video");
        // Only the screenshots draw: a minute of tutorial drawn at 60 Hz would be slow for nothing.
        GameHarnessOptions options = GameHarnessOptions::Offscreen(1280, 640, 25);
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

TEST_F(TutorialVideoPlayTest, TheVideoLibrariesAreMappedOnlyOnceTheFirstVideoOpens) {
    // Each test runs in a process of its own under ctest; a whole-program run may have played a video.
    if (testing::UnitTest::GetInstance()->test_to_run_count() > 1 && !MappedVideoLibraries().empty())
        GTEST_SKIP() << "an earlier test of this process played a video";
    driver->Frames(30);
    Run("expect MainCanvas/LoginPanel active true");
    EXPECT_TRUE(MappedVideoLibraries().empty()) << "a start that plays no video leaves them out";

    ASSERT_TRUE(Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn"));
    driver->Frames(5);
    Run(std::string("expect ") + kScreen + "/ClipName active false");
    EXPECT_EQ(MappedVideoLibraries(), VideoLibraryNames()) << "the first lesson plays from its file";
}

// A machine without the video libraries: the game still starts, each lesson shows its title in place
// of its picture, the log says why, and the player goes on.
TEST(TutorialVideoWithoutItsLibraries, TheLessonShowsItsTitleAndThePlayerGoesOn) {
    fs::path dir = fs::temp_directory_path() / ("raid-no-video-libraries-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "libraries");
    // The loader looks in LD_LIBRARY_PATH first and finds files that are no libraries.
    for (const std::string& name : VideoLibraryNames()) std::ofstream(dir / "libraries" / name) << "none";
    const std::string dialog = kDialog, screen = kScreen;
    std::ofstream script(dir / "lesson.script");
    for (const std::string& line :
         {std::string("frames 5"), std::string("click MainCanvas/LoginPanel/Box/LocalLoginBtn"),
          std::string("seconds 1"), "expect " + dialog + " active true",
          "expect " + screen + "/ClipName active true", "expect " + screen + "/ClipName text 移动",
          std::string("seconds 5.5"), "click " + dialog + "/ConfirmBtn", std::string("frames 2"),
          "expect " + dialog + " active false", std::string("quit")})
        script << line << "\n";
    script.close();
    std::string cmd = "cd '" + dir.string() + "' && LD_LIBRARY_PATH='" + (dir / "libraries").string() +
                      "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" + std::string(RAID_EXE) +
                      "' --headless --seed 3 --data-dir data --script lesson.script > out.txt 2> err.txt";
    int status = std::system(cmd.c_str());
    std::string err = ReadFile(dir / "err.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    EXPECT_NE(err.find("[WARN] video: "), std::string::npos) << err;
    EXPECT_NE(err.find("cannot be loaded"), std::string::npos) << err;
    EXPECT_NE(err.find("Video Videos/move cannot play"), std::string::npos) << err;
    fs::remove_all(dir);
}
