// Offscreen drawing into a PNG, the sprite placeholder, and text measured alike on every backend.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "CoreTestSupport.h"
#include "engine/render/Font.h"

using namespace engine;

namespace {

// Reads pixels of a loaded PNG in RGBA byte order.
class Pixels {
  public:
    explicit Pixels(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Pixels() {
        if (rgba) SDL_FreeSurface(rgba);
    }
    bool IsLoaded() const { return rgba != nullptr; }
    int Width() const { return rgba->w; }
    int Height() const { return rgba->h; }
    SDL_Color At(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

  private:
    SDL_Surface* rgba = nullptr;
};

}  // namespace

using RenderTest = coretest::CoreTest;

TEST_F(RenderTest, OffscreenBackendDrawsRenderPassesInOrderIntoAPng) {
    app.reset();
    ApplicationConfig config;
    config.backend = BackendKind::Offscreen;
    config.width = 200;
    config.height = 100;
    config.clearColor = Color::Black();
    app = std::make_unique<Application>(config);
    ASSERT_TRUE(app->IsDrawing());
    app->AddScreenPass([](Graphics& g) {
        g.FillRect({0.0f, 0.0f, 50.0f, 50.0f}, Color::FromBytes(0, 0, 255));
    });
    app->AddWorldPass([](Graphics& g) {
        g.FillRect({0.0f, 0.0f, 100.0f, 100.0f}, Color::FromBytes(255, 0, 0));
    });
    app->AddWorldPass([](Graphics& g) {
        g.DrawImage("Images/NoSuchSprite", {120.0f, 10.0f, 60.0f, 60.0f}, Color::FromBytes(0, 255, 0));
    });
    app->RunFrame();
    std::string file = (root / "shot.png").string();
    std::string error;
    ASSERT_TRUE(app->SaveScreenshot(file, error)) << error;

    Pixels shot(file);
    ASSERT_TRUE(shot.IsLoaded());
    EXPECT_EQ(shot.Width(), 200);
    EXPECT_EQ(shot.Height(), 100);
    SDL_Color ui = shot.At(10, 10);
    SDL_Color world = shot.At(80, 80);
    SDL_Color placeholder = shot.At(125, 65);
    SDL_Color background = shot.At(190, 90);
    EXPECT_EQ((std::array<int, 3>{ui.r, ui.g, ui.b}), (std::array<int, 3>{0, 0, 255}))
        << "UI passes draw over the world";
    EXPECT_EQ((std::array<int, 3>{world.r, world.g, world.b}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_GT(placeholder.g, 60) << "a missing sprite is a tinted rectangle";
    EXPECT_EQ(placeholder.r, 0);
    EXPECT_EQ((std::array<int, 3>{background.r, background.g, background.b}), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(RenderTest, TextIsMeasuredWithTheCjkFontEvenWithoutDrawing) {
    ASSERT_FALSE(app->IsDrawing());
    ASSERT_FALSE(Font::FilePath().empty()) << "the CJK font is installed by ./dev";
    Vector2 two = Font::Measure("仓库", 32);
    Vector2 four = Font::Measure("仓库仓库", 32);
    EXPECT_GT(two.x, 40.0f);
    EXPECT_NEAR(four.x, 2.0f * two.x, 2.0f);
    EXPECT_FLOAT_EQ(two.y, Font::LineHeight(32));
    Vector2 lines = Font::Measure("砂砂币\n撤离", 32);
    EXPECT_FLOAT_EQ(lines.y, 2.0f * Font::LineHeight(32));
    EXPECT_NEAR(lines.x, Font::Measure("砂砂币", 32).x, 0.5f);
}

TEST_F(RenderTest, ChineseTextReachesThePixels) {
    app.reset();
    ApplicationConfig config;
    config.backend = BackendKind::Offscreen;
    config.width = 240;
    config.height = 80;
    config.clearColor = Color::Black();
    app = std::make_unique<Application>(config);
    app->AddWorldPass([](Graphics& g) {
        g.DrawText("砂砂币", 40, Color::White(), {0.0f, 0.0f, 240.0f, 80.0f}, TextAlign::MiddleCenter);
    });
    std::string file = (root / "text.png").string();
    std::string error;
    ASSERT_TRUE(app->SaveScreenshot(file, error)) << error;
    Pixels shot(file);
    ASSERT_TRUE(shot.IsLoaded());
    int bright = 0;
    int minX = 240;
    int maxX = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 240; ++x)
            if (shot.At(x, y).r > 200) {
                ++bright;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_GT(bright, 300) << "three 40 px glyphs cover many pixels";
    float width = Font::Measure("砂砂币", 40).x;
    EXPECT_NEAR((minX + maxX) / 2.0f, 120.0f, 6.0f) << "centred";
    EXPECT_LE(maxX - minX, static_cast<int>(width) + 1);
}
