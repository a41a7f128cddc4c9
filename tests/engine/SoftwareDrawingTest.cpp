// The software backend's own drawing: pictures kept per drawn size and mirroring, triangle layers
// replayed only while their mesh stays as it was, and SDL's turned pictures in their place between the
// canvas's draws.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <functional>

#include "CoreTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/render/backends/SdlGraphics.h"

using namespace engine;

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class SoftwareDrawingTest : public coretest::CoreTest {
  protected:
    void SetUp() override {
        coretest::CoreTest::SetUp();
        std::filesystem::path assets = root / "assets";
        std::filesystem::create_directories(assets / "Test");
        // 4 x 2: red left half, blue right half, the lower right pixel see-through.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2}, corner{3, 1, 1, 1};
        SDL_FillRect(picture, &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
        SDL_FillRect(picture, &right, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
        SDL_FillRect(picture, &corner, SDL_MapRGBA(picture->format, 0, 0, 0, 0));
        ASSERT_EQ(IMG_SavePNG(picture, (assets / "Test/halves.png").string().c_str()), 0);
        SDL_FreeSurface(picture);
        oldRoot = Resources::Root();
        Resources::SetRoot(assets.string());
        app.reset();
        ApplicationConfig config;
        config.backend = BackendKind::Offscreen;
        config.width = 200;
        config.height = 100;
        config.clearColor = Color::Black();
        app = std::make_unique<Application>(config);
        graphics = dynamic_cast<SdlGraphics*>(&app->GetGraphics());
        ASSERT_NE(graphics, nullptr);
        ASSERT_TRUE(graphics->IsDrawingInCanvas()) << "the offscreen backend draws in the software canvas";
    }
    void TearDown() override {
        app.reset();
        Resources::SetRoot(oldRoot);
        coretest::CoreTest::TearDown();
    }
    // One frame drawn by draw; the pixels read back from its screenshot.
    void Shoot(std::function<void(Graphics&)> draw) {
        int pass = app->AddWorldPass(std::move(draw));
        app->RunFrame();
        std::string file = (root / "shot.png").string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(file, error)) << error;
        app->RemovePass(pass);
        if (shot) SDL_FreeSurface(shot);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    Rgb At(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    static bool Near(Rgb a, Rgb b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }
    // A disc of many triangles (a mesh worth keeping) around centre.
    static std::vector<Vertex> Disc(Vector2 centre, float radius, Color color) {
        std::vector<Vertex> v;
        for (int i = 0; i < 16; ++i) {
            float a0 = 6.2831853f * i / 16, a1 = 6.2831853f * (i + 1) / 16;
            v.push_back({centre, color});
            v.push_back({centre + Vector2{std::cos(a0), std::sin(a0)} * radius, color});
            v.push_back({centre + Vector2{std::cos(a1), std::sin(a1)} * radius, color});
        }
        return v;
    }

    std::string oldRoot;
    SdlGraphics* graphics = nullptr;
    SDL_Surface* shot = nullptr;

  public:
    ~SoftwareDrawingTest() override {
        if (shot) SDL_FreeSurface(shot);
    }
};

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kGreen{0, 255, 0};

}  // namespace

TEST_F(SoftwareDrawingTest, APictureShowsAtEachSizeAndMirroringItIsDrawnWith) {
    struct Case {
        const char* what;
        Rect dest;
        bool isFlipX, isFlipY;
        Rgb left, right, lowerRight;  // at a quarter and 0.6 of its width; the lower right corner
    };
    const Case cases[] = {
        {"as it is", {10, 10, 40, 20}, false, false, kRed, kBlue, kBlack},
        {"twice as big", {60, 10, 80, 40}, false, false, kRed, kBlue, kBlack},
        {"mirrored left to right", {10, 60, 40, 20}, true, false, kBlue, kRed, kRed},
        {"upside down", {150, 10, 40, 20}, false, true, kRed, kBlue, kBlue},
    };
    // All in one frame and then again, so each size is its own picture and none takes another's place.
    for (int round = 0; round < 2; ++round) {
        Shoot([&](Graphics& g) {
            for (const Case& c : cases)
                g.DrawImage("Test/halves", c.dest, Color::White(), c.isFlipX, c.isFlipY);
        });
        for (const Case& c : cases) {
            const Rect& d = c.dest;
            int y = static_cast<int>(d.y + d.height * 0.25f);
            EXPECT_TRUE(Near(At(static_cast<int>(d.x + d.width * 0.25f), y), c.left)) << c.what;
            EXPECT_TRUE(Near(At(static_cast<int>(d.x + d.width * 0.6f), y), c.right)) << c.what;
            EXPECT_TRUE(
                Near(At(static_cast<int>(d.XMax()) - 2, static_cast<int>(d.YMax()) - 2), c.lowerRight))
                << c.what << ": the see-through corner";
        }
    }
}

TEST_F(SoftwareDrawingTest, APictureDrawnAtEverNewSizesKeepsOnlyItsLatestFew) {
    // Growing a little every frame, as an effect does.
    for (int size = 20; size <= 60; ++size) {
        int pass = app->AddWorldPass([size](Graphics& g) {
            g.DrawImage("Test/halves",
                        {10.0f, 10.0f, 2.0f * static_cast<float>(size), static_cast<float>(size)});
        });
        app->RunFrame();
        app->RemovePass(pass);
        EXPECT_LE(graphics->CachedSizeCount(), 4u) << "at size " << size;
    }
    Shoot([&](Graphics& g) { g.DrawImage("Test/halves", {10, 10, 120, 60}); });
    EXPECT_TRUE(Near(At(30, 20), kRed));
    EXPECT_TRUE(Near(At(110, 20), kBlue));
}

TEST_F(SoftwareDrawingTest, ABigPictureKeptAtItsDrawnSizeIsDrawnSmallerWithoutDecodingItAgain) {
    // 2000 x 1000 (a map): red left half, blue right half.
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 2000, 1000, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 1000, 1000}, right{1000, 0, 1000, 1000};
    SDL_FillRect(big, &left, SDL_MapRGBA(big->format, 255, 0, 0, 255));
    SDL_FillRect(big, &right, SDL_MapRGBA(big->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(big, (root / "assets/Test/map.png").string().c_str()), 0);
    SDL_FreeSurface(big);
    Shoot([&](Graphics& g) { g.DrawImage("Test/map", {0, 0, 200, 100}); });
    EXPECT_EQ(graphics->HeldImageSize("Test/map"), (std::pair<int, int>{200, 100}));
    // Zoomed out over a few frames: drawn from the kept pixels, which stay as they are.
    for (int width = 196; width >= 180; width -= 2) {
        const float w = static_cast<float>(width);
        Shoot([&](Graphics& g) { g.DrawImage("Test/map", {0, 0, w, w / 2.0f}); });
        EXPECT_EQ(graphics->HeldImageSize("Test/map"), (std::pair<int, int>{200, 100}));
        EXPECT_LE(graphics->CachedSizeCount(), 2u);
        EXPECT_TRUE(Near(At(width / 4, 10), kRed)) << width;
        EXPECT_TRUE(Near(At(width * 3 / 4, 10), kBlue)) << width;
        EXPECT_TRUE(Near(At(width + 2, 10), kBlack)) << width;
    }
}

TEST_F(SoftwareDrawingTest, TintAndAlphaBlendOverWhatLiesBelow) {
    Shoot([&](Graphics& g) {
        g.FillRect({0, 0, 200, 100}, Color::FromBytes(0, 0, 255));
        g.FillRect({0, 0, 50, 50}, Color(1.0f, 0.0f, 0.0f, 0.5f));
        g.DrawImage("Test/halves", {100, 0, 80, 40}, Color(0.0f, 1.0f, 0.0f, 0.5f));
    });
    EXPECT_TRUE(Near(At(10, 10), {128, 0, 127})) << "half red over blue";
    // The picture's red half under a green tint is black, at half strength over blue.
    EXPECT_TRUE(Near(At(110, 10), {0, 0, 127}));
    EXPECT_TRUE(Near(At(60, 70), kBlue)) << "nothing drawn there";
}

TEST_F(SoftwareDrawingTest, AMeshThatMovesIsDrawnWhereItIsNowAndNotWhereItWas) {
    Vector2 centre{50, 50};
    auto draw = [&](Graphics& g) { g.FillTriangles(Disc(centre, 30.0f, Color(0.0f, 1.0f, 0.0f, 1.0f))); };
    Shoot(draw);
    Shoot(draw);  // the same mesh again: replayed
    EXPECT_TRUE(Near(At(50, 50), kGreen));
    EXPECT_TRUE(Near(At(150, 50), kBlack));
    centre = {150, 50};
    Shoot(draw);
    EXPECT_TRUE(Near(At(150, 50), kGreen)) << "the disc where it is now";
    EXPECT_TRUE(Near(At(50, 50), kBlack)) << "no disc left where it was";
    app->RunFrames(5);
    EXPECT_LE(graphics->CachedLayerCount(), 1u) << "layers of meshes no longer drawn are let go";
}

TEST_F(SoftwareDrawingTest, TrianglesThatShareAnEdgeCoverItOnce) {
    // Two halves of a square at half alpha: a seam drawn twice would be darker, one left out lighter.
    Color half(1.0f, 1.0f, 1.0f, 0.5f);
    Shoot([&](Graphics& g) {
        g.FillTriangles({{{20, 20}, half},
                         {{80, 20}, half},
                         {{80, 80}, half},
                         {{20, 20}, half},
                         {{80, 80}, half},
                         {{20, 80}, half}});
    });
    for (int i = 21; i < 79; ++i) EXPECT_TRUE(Near(At(i, i), {128, 128, 128})) << "on the diagonal at " << i;
}

TEST_F(SoftwareDrawingTest, ATurnedPictureLiesBetweenWhatWasDrawnBeforeAndAfterIt) {
    Shoot([&](Graphics& g) {
        g.FillRect({0, 0, 200, 100}, Color::FromBytes(0, 255, 0));
        // Turned a quarter: SDL's rotating blitter draws it, between the canvas's rectangles.
        g.DrawImage("Test/halves", {60, 30, 80, 40}, Color::White(), false, false, 90.0f);
        g.FillRect({95, 0, 10, 100}, Color::FromBytes(255, 255, 255));
    });
    EXPECT_TRUE(Near(At(100, 50), {255, 255, 255})) << "the rectangle drawn after it lies over it";
    // A quarter turn counter-clockwise on screen puts the picture's left half (red) at the bottom.
    EXPECT_TRUE(Near(At(90, 80), kRed));
    EXPECT_TRUE(Near(At(90, 20), kBlue));
    EXPECT_TRUE(Near(At(20, 50), kGreen));
}
