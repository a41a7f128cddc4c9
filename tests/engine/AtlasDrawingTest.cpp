// Drawing from texture atlases, as a window on a graphics card draws (checked here on SDL's software
// renderer through the same calls): the frame shows what the software canvas shows, turned pictures
// included, and a frame's copies go out in a few calls.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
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

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

class AtlasDrawingTest : public coretest::CoreTest {
  protected:
    void SetUp() override {
        coretest::CoreTest::SetUp();
        std::filesystem::path assets = root / "assets";
        std::filesystem::create_directories(assets / "Test");
        // 4 x 2: red left half, blue right half, the lower right pixel see-through.
        SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        // FillRect overwrites without blending, so the corner really ends with alpha 0. Drawn at
        // 40 x 20 each pixel becomes a 10 x 10 block, and the see-through one covers x 30 to 40, y
        // 10 to 20 of the picture. The points checked in the tests keep clear of it.
        SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2}, corner{3, 1, 1, 1};
        SDL_FillRect(halves, &left, SDL_MapRGBA(halves->format, 255, 0, 0, 255));
        SDL_FillRect(halves, &right, SDL_MapRGBA(halves->format, 0, 0, 255, 255));
        SDL_FillRect(halves, &corner, SDL_MapRGBA(halves->format, 0, 0, 0, 0));
        ASSERT_EQ(IMG_SavePNG(halves, (assets / "Test/halves.png").string().c_str()), 0);
        SDL_FreeSurface(halves);
        // Wider than half an atlas page: green, its own texture.
        SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 2100, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(wide, nullptr, SDL_MapRGBA(wide->format, 0, 255, 0, 255));
        ASSERT_EQ(IMG_SavePNG(wide, (assets / "Test/wide.png").string().c_str()), 0);
        SDL_FreeSurface(wide);
        // The root is shared by the whole process, so the old one is kept here and put back in
        // TearDown for the tests that follow.
        oldRoot = Resources::Root();
        Resources::SetRoot(assets.string());
    }
    void TearDown() override {
        // The application ends first, while the resource root it drew from is still set.
        app.reset();
        // Screenshots stay valid until here, so a test may hold several at once, even after Open
        // has replaced the application that drew them.
        for (SDL_Surface* s : shots) SDL_FreeSurface(s);
        Resources::SetRoot(oldRoot);
        coretest::CoreTest::TearDown();
    }
    // A new application drawing offscreen, from the atlas or in the software canvas.
    SdlGraphics& Open(bool isAtlas) {
        // The old application must be gone before the next is made. Assigning the new one directly
        // would construct it while the old one still lived.
        app.reset();
        ApplicationConfig config;
        config.backend = BackendKind::Offscreen;
        config.width = 200;
        config.height = 100;
        config.clearColor = Color::Black();
        config.isOffscreenAtlasDrawing = isAtlas;
        app = std::make_unique<Application>(config);
        auto* graphics = dynamic_cast<SdlGraphics*>(&app->GetGraphics());
        EXPECT_NE(graphics, nullptr);
        // Makes sure the requested way of drawing is really in use. Otherwise the comparison of
        // canvas and atlas could compare one way with itself.
        EXPECT_EQ(graphics->IsDrawingInCanvas(), !isAtlas);
        return *graphics;
    }
    // One frame drawn by draw, read back from its screenshot.
    SDL_Surface* Shoot(const std::function<void(Graphics&)>& draw) {
        // The pass is added for one frame and removed after the screenshot, so the next call does
        // not draw this picture as well.
        int pass = app->AddWorldPass(draw);
        app->RunFrame();
        std::string file = (root / "shot.png").string();
        std::string error;
        EXPECT_TRUE(app->SaveScreenshot(file, error)) << error;
        app->RemovePass(pass);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return nullptr;
        // A loaded PNG may come in another pixel layout. At reads four bytes per pixel in the
        // order red, green, blue, alpha, so the shot is converted first.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // The fixture owns the surface from here on. Callers must not free it.
        shots.push_back(rgba);
        return rgba;
    }
    static Rgb At(SDL_Surface* shot, int x, int y) {
        // Rows are pitch bytes apart, which may be more than width times 4. There is no range
        // check, so x and y must lie within the shot.
        const uint8_t* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    static bool Near(Rgb a, Rgb b) {
        // A difference of 2 per channel is let through, which leaves room for rounding in scaling
        // and blending.
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }

    std::string oldRoot;
    std::vector<SDL_Surface*> shots;
};

// Pictures at several sizes, mirrored, tinted and turned about different pivots, between fills,
// triangles and text.
void BusyDraws(Graphics& g) {
    // An opaque fill over the whole frame, so the half-transparent draws after it blend with a
    // known colour.
    g.FillRect({0, 0, 200, 100}, Color::FromBytes(40, 60, 80));
    g.DrawImage("Test/halves", {10, 10, 40, 20});
    g.DrawImage("Test/halves", {60, 10, 80, 40}, Color(0.0f, 1.0f, 0.0f, 0.5f));
    // Mirrored, the blue half covers x 10 to 30 and the see-through block moves to x 10 to 20, y
    // 70 to 80. The point (20, 65) checked later is therefore blue.
    g.DrawImage("Test/halves", {10, 60, 40, 20}, Color::White(), true, false);
    g.DrawImage("Test/halves", {150, 10, 40, 20}, Color::White(), false, true);
    g.FillRect({0, 0, 50, 50}, Color(1.0f, 0.0f, 0.0f, 0.5f));
    // The pivot is a fraction of the picture's size measured from its top left, so {0, 1} is the
    // bottom left corner, here (100, 80).
    g.DrawImage("Test/halves", {100, 60, 40, 20}, Color::White(), false, false, 30.0f, {0.0f, 1.0f});
    g.FillTriangles({{{150, 50}, Color::FromBytes(255, 255, 0)},
                     {{190, 50}, Color::FromBytes(255, 255, 0)},
                     {{170, 90}, Color(0.0f, 1.0f, 1.0f, 0.6f)}});
    g.DrawText("Ab", 14, Color::White(), {60, 70, 40, 20});
    // Drawn last, so nothing covers the points checked in it. A negative angle turns clockwise on
    // screen.
    g.DrawImage("Test/halves", {20, 40, 40, 20}, Color::White(), false, false, -90.0f);
}

}  // namespace

TEST_F(AtlasDrawingTest, AFrameShowsWhatTheSoftwareCanvasShows) {
    Open(false);
    // This shot outlives the application that drew it, which the next Open destroys.
    SDL_Surface* canvas = Shoot(BusyDraws);
    Open(true);
    Shoot(BusyDraws);  // pictures placed in the first frame, drawn from their places in the second
    SDL_Surface* atlas = Shoot(BusyDraws);
    ASSERT_TRUE(canvas && atlas);
    int64_t sum = 0;
    int far = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            Rgb a = At(canvas, x, y), b = At(atlas, x, y);
            // The mean alone would hide a small patch that is badly wrong, so pixels with one
            // channel far off are counted as well.
            int worst = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            if (worst > 32) ++far;
        }
    // There are 60,000 channel values, so the summed difference must stay below 120,000.
    EXPECT_LT(static_cast<double>(sum) / (200.0 * 100.0 * 3.0), 2.0) << "mean channel difference";
    EXPECT_LT(far, 100) << "pixels off by more than 32 (of 20,000)";
    // The picture turned a quarter clockwise about its middle: its left half (red) on top.
    EXPECT_TRUE(Near(At(atlas, 45, 35), kRed));
    // The picture at (20, 40), 40 x 20, turns about (40, 50) and then covers x 30 to 50, y 30 to
    // 70. Red fills y 30 to 50 and blue y 50 to 70. The see-through block lands at x 30 to 40, y
    // 60 to 70, so x = 45 misses it.
    EXPECT_TRUE(Near(At(atlas, 45, 65), kBlue));
    // Mirrored left to right: blue on the left.
    EXPECT_TRUE(Near(At(atlas, 20, 65), kBlue));
}

TEST_F(AtlasDrawingTest, APictureTurnsAboutItsPivot) {
    struct Case {
        const char* what;
        float rotation;
        Vector2 pivot;
        // For the first case the middle is (100, 50), so the turned picture covers x 90 to 110, y
        // 30 to 70, with red below y = 50 and blue above it. The see-through block ends up at x
        // 100 to 110, y 30 to 40, which is why blue is read at x = 95 and not at 100.
        Vector2 red, blue;  // where its halves lie once turned
    };
    // dest 40 x 20 at (80, 40); a quarter turn counter-clockwise on screen.
    const Case cases[] = {
        {"about its middle", 90.0f, {0.5f, 0.5f}, {100, 60}, {95, 40}},
        {"about its top left", 90.0f, {0.0f, 0.0f}, {90, 30}, {85, 10}},
        {"about its bottom right", 90.0f, {1.0f, 1.0f}, {110, 90}, {105, 70}},
        {"half a turn about its middle", 180.0f, {0.5f, 0.5f}, {110, 50}, {90, 55}},
    };
    Open(true);
    for (const Case& c : cases) {
        // The lambda holds c by reference. That is enough, because Shoot removes the pass before
        // it returns.
        SDL_Surface* shot = Shoot([&](Graphics& g) {
            // Green is neither of the expected colours, so a picture that lands elsewhere fails
            // both checks.
            g.FillRect({0, 0, 200, 100}, Color::FromBytes(0, 255, 0));
            g.DrawImage("Test/halves", {80, 40, 40, 20}, Color::White(), false, false, c.rotation, c.pivot);
        });
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(Near(At(shot, static_cast<int>(c.red.x), static_cast<int>(c.red.y)), kRed)) << c.what;
        EXPECT_TRUE(Near(At(shot, static_cast<int>(c.blue.x), static_cast<int>(c.blue.y)), kBlue)) << c.what;
    }
}

// The corners a graphics card is given for a turned copy, checked on SDL's software renderer.
TEST_F(AtlasDrawingTest, ATurnedCopyAsTrianglesTurnsAboutItsPivot) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into target's pixels, so target must live longer than the
    // renderer.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    // The same size as dest, so nothing is scaled, and there is no see-through corner to avoid.
    SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect right{20, 0, 20, 20};
    SDL_FillRect(halves, nullptr, SDL_MapRGBA(halves->format, 255, 0, 0, 255));
    SDL_FillRect(halves, &right, SDL_MapRGBA(halves->format, 0, 0, 255, 255));
    struct Case {
        const char* what;
        // Degrees with the opposite sign to DrawImage's rotation: a quarter turn counter-clockwise
        // is 90 there and -90 here.
        float clockwise;
        SDL_FPoint pivot;     // pixels within dest
        // In the third case the pivot is (120, 60), and a quarter clockwise puts the picture at x
        // 120 to 140, y 20 to 60. Red lies in y 20 to 40 and blue in y 40 to 60, hence (130, 30)
        // and (130, 50).
        SDL_Point red, blue;  // where its halves lie once turned
    };
    // dest 40 x 20 at (80, 40).
    const Case cases[] = {
        {"a quarter back about its middle", -90.0f, {20, 10}, {100, 60}, {100, 40}},
        {"a quarter back about its top left", -90.0f, {0, 0}, {90, 30}, {90, 10}},
        {"a quarter on about its bottom right", 90.0f, {40, 20}, {130, 30}, {130, 50}},
        {"half a turn about its middle", 180.0f, {20, 10}, {110, 50}, {90, 50}},
    };
    {
        // The inner block ends the atlas before the renderer it was made with is destroyed.
        TextureAtlas atlas(renderer);
        atlas.SetTurningByTriangles(true);
        AtlasPicture picture = atlas.Put(halves, true);
        ASSERT_TRUE(picture.IsValid());
        ASSERT_FALSE(picture.isOwn);
        for (const Case& c : cases) {
            // This writes to the surface directly, past the renderer. It is in order because the
            // previous case was flushed to the end, so no older copy can land on top of the fill.
            SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 255, 0));
            SDL_FRect dest{80, 40, 40, 20};
            atlas.Copy(picture, dest, SDL_Color{255, 255, 255, 255}, false, false, c.clockwise, c.pivot);
            // Copies are gathered in the atlas and SDL queues its own commands. Both flushes, in
            // this order, are needed before the pixels are read, or the target might still be
            // plain green.
            atlas.FlushCopies();
            SDL_RenderFlush(renderer);
            auto at = [&](SDL_Point p) {
                Uint8 r, g, b;
                // The pitch is in bytes and the pixels are read as 32-bit values, hence the
                // division by 4. With a pitch of 800, the point (100, 60) is at index 60 * 800 / 4
                // + 100 = 12,100.
                SDL_GetRGB(static_cast<const Uint32*>(target->pixels)[p.y * target->pitch / 4 + p.x],
                           target->format, &r, &g, &b);
                return Rgb{r, g, b};
            };
            EXPECT_TRUE(Near(at(c.red), kRed)) << c.what;
            EXPECT_TRUE(Near(at(c.blue), kBlue)) << c.what;
        }
        atlas.Remove(picture);
    }
    SDL_FreeSurface(halves);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(AtlasDrawingTest, AFramesCopiesFillsAndTextGoOutInAFewCalls) {
    SdlGraphics& graphics = Open(true);
    auto many = [](Graphics& g) {
        for (int i = 0; i < 100; ++i) {
            // Twenty columns of 10 and five rows of 20 fill the 200 x 100 frame. For example i =
            // 37 gives column 17 and row 1, so x = 170 and y = 20.
            const float x = static_cast<float>(i % 20) * 10.0f, y = static_cast<float>(i / 20) * 20.0f;
            g.FillRect({x, y, 10, 20}, Color(0.2f, 0.2f, 0.2f, 0.5f));
            // Even cells are mirrored, so cell 0 has blue on the left, where the last check reads
            // it.
            g.DrawImage("Test/halves", {x, y, 8, 4}, Color::White(), i % 2 == 0);
            g.DrawText("7", 10, Color::White(), {x, y + 5, 10, 12});
        }
    };
    Shoot(many);
    // The first frame places the picture and the text in the atlas. Counting starts after it, so
    // the work of placing is left out.
    const int64_t before = graphics.Atlas()->SubmitCount();
    SDL_Surface* shot = Shoot(many);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(graphics.Atlas()->PageCount(), 1);
    // Fills, pictures and text alternate, so they can share a few calls only if the switch from
    // one kind to the next does not start a new one.
    EXPECT_LE(graphics.Atlas()->SubmitCount() - before, 3) << "300 draws from one page";
    EXPECT_TRUE(Near(At(shot, 1, 1), kBlue)) << "the first picture where it was drawn, mirrored";
}

TEST_F(AtlasDrawingTest, APictureTooBigForAPageIsDrawnFromATextureOfItsOwn) {
    SdlGraphics& graphics = Open(true);
    SDL_Surface* shot = Shoot([](Graphics& g) {
        g.DrawImage("Test/halves", {10, 10, 40, 20});
        g.DrawImage("Test/wide", {0, 60, 200, 20});
    });
    ASSERT_NE(shot, nullptr);
    // The small picture lies on a page and does not count here.
    EXPECT_EQ(graphics.Atlas()->OwnTextureCount(), 1);
    EXPECT_TRUE(Near(At(shot, 100, 70), kGreen));
    EXPECT_TRUE(Near(At(shot, 15, 15), kRed));
    // Not drawn for a while: both given back, the wide one's texture with it.
    app->RunFrames(200);
    // Shoot has removed its pass, so none of those frames drew either picture.
    EXPECT_EQ(graphics.Atlas()->OwnTextureCount(), 0);
    EXPECT_EQ(graphics.CachedImageCount(), 0u);
    // Mirrored this time, so the point that was red before must now be blue, and a leftover of the
    // earlier picture could not pass.
    shot = Shoot([](Graphics& g) { g.DrawImage("Test/halves", {10, 10, 40, 20}, Color::White(), true); });
    EXPECT_TRUE(Near(At(shot, 15, 15), kBlue)) << "drawn again after it was let go";
}
