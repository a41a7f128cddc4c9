// The busy raid frame as the software backend draws it, and as a graphics card draws it from texture
// atlases, held to the frame checked in under golden/: the fast drawing must show what the plain SDL
// drawing showed. RAID_WRITE_GOLDEN=1 writes it anew (from the software backend).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Role/RoleProperty.h"
#include "View/HPBar.h"
#include "engine/app/Application.h"
#include "engine/render/backends/SdlGraphics.h"
#include "scene/BusyRaidFrame.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

struct Difference {
    double meanChannel = 0.0;   // mean over all channels, in 1/255
    double farPixels = 0.0;     // share of pixels with a channel off by more than 32
    bool isComparable = false;  // both pictures read and of one size
};

SDL_Surface* LoadRgba(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

Difference Compare(const std::string& shotFile, const std::string& goldenFile) {
    Difference d;
    SDL_Surface* a = LoadRgba(shotFile);
    SDL_Surface* b = LoadRgba(goldenFile);
    if (a && b && a->w == b->w && a->h == b->h) {
        d.isComparable = true;
        uint64_t sum = 0;
        int64_t far = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* pa = static_cast<const uint8_t*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch;
            const auto* pb = static_cast<const uint8_t*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch;
            for (int x = 0; x < a->w; ++x) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    int diff = std::abs(int(pa[x * 4 + c]) - int(pb[x * 4 + c]));
                    sum += static_cast<uint64_t>(diff);
                    worst = std::max(worst, diff);
                }
                if (worst > 32) ++far;
            }
        }
        const double pixels = static_cast<double>(a->w) * a->h;
        d.meanChannel = static_cast<double>(sum) / (pixels * 3.0);
        d.farPixels = static_cast<double>(far) / pixels;
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return d;
}

class DrawnRaidFrameTest : public ::testing::Test {
  protected:
    void SetUp() override { harness.OpenDataFolder("drawn-frame"); }
    void TearDown() override { harness.Close(); }
    // The busy frame, run until every role has its bar and nothing moves any more.
    engine::Application& Frame(int width, int height, bool isAtlasDrawing = false) {
        GameHarnessOptions options;
        options.backend = engine::BackendKind::Offscreen;
        options.isOffscreenAtlasDrawing = isAtlasDrawing;
        options.width = width;
        options.height = height;
        options.build = BusyRaidFrame::Build;
        options.startFrames = 1;
        harness.Start(options);
        engine::Application& app = harness.App();
        // Each role takes its bar once the scene's services are awake.
        for (RoleProperty* role : app.GetScene().FindObjectsOfType<RoleProperty>())
            HPBar::TakeFor(role->gameObject(), HPBarType::enemy);
        app.RunFrames(3);
        return app;
    }
    std::string Shoot(engine::Application& app, const std::string& name) {
        std::string file = (harness.Folder() / name).string();
        std::string error;
        EXPECT_TRUE(app.SaveScreenshot(file, error)) << error;
        return file;
    }

    GameHarness harness;
};

}  // namespace

TEST_F(DrawnRaidFrameTest, TheSoftwareBackendDrawsTheBusyRaidFrameAsCheckedIn) {
    const std::string golden =
        std::string(RAID_SOURCE_DIR) + "/tests/play/golden/busy-raid-frame-1920x1080.png";
    engine::Application& app = Frame(1920, 1080);
    // Drawn a few times over, so pictures and masks kept from one frame are what the next one shows.
    app.RunFrames(3);
    std::string shot = Shoot(app, "frame.png");
    if (const char* write = std::getenv("RAID_WRITE_GOLDEN"); write && *write == '1') {
        fs::create_directories(fs::path(golden).parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    }
    Difference d = Compare(shot, golden);
    ASSERT_TRUE(d.isComparable) << "the frame or " << golden << " cannot be read, or their sizes differ";
    RecordProperty("meanChannelDifference", std::to_string(d.meanChannel));
    RecordProperty("farPixelShare", std::to_string(d.farPixels));
    EXPECT_LT(d.meanChannel, 2.0) << "mean channel difference in 1/255";
    EXPECT_LT(d.farPixels, 0.005) << "share of pixels off by more than 32";
}

TEST_F(DrawnRaidFrameTest, TheAtlasPathDrawsTheBusyRaidFrameAsCheckedIn) {
    const std::string golden =
        std::string(RAID_SOURCE_DIR) + "/tests/play/golden/busy-raid-frame-1920x1080.png";
    engine::Application& app = Frame(1920, 1080, true);
    app.RunFrames(3);
    auto* graphics = dynamic_cast<engine::SdlGraphics*>(&app.GetGraphics());
    ASSERT_NE(graphics, nullptr);
    ASSERT_FALSE(graphics->IsDrawingInCanvas());
    ASSERT_NE(graphics->Atlas(), nullptr);
    std::string shot = Shoot(app, "atlas-frame.png");
    Difference d = Compare(shot, golden);
    ASSERT_TRUE(d.isComparable) << "the frame or " << golden << " cannot be read, or their sizes differ";
    RecordProperty("meanChannelDifference", std::to_string(d.meanChannel));
    RecordProperty("farPixelShare", std::to_string(d.farPixels));
    EXPECT_LT(d.meanChannel, 2.0) << "mean channel difference in 1/255";
    EXPECT_LT(d.farPixels, 0.005) << "share of pixels off by more than 32";
}
