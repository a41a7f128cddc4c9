// Offscreen drawing into a PNG, the sprite placeholder, and text measured alike on every backend.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <functional>

#include "CoreTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/backends/SdlGraphics.h"

using namespace engine;

namespace {

// Reads pixels of a loaded PNG in RGBA byte order.
class Pixels {
  public:
    // The file is converted to one known format, whose bytes lie in the order R, G, B, A on either
    // byte order of the machine. The loaded surface is freed at once, as the conversion makes a
    // new one. If loading fails, rgba stays null and IsLoaded tells the caller.
    explicit Pixels(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // The object owns its surface, so it must not be copied; Shoot passes one on through a
    // unique_ptr.
    ~Pixels() {
        if (rgba) SDL_FreeSurface(rgba);
    }
    bool IsLoaded() const { return rgba != nullptr; }
    // Like Height and At, this reads through rgba unchecked, so tests assert IsLoaded first.
    int Width() const { return rgba->w; }
    int Height() const { return rgba->h; }
    SDL_Color At(int x, int y) const {
        // Rows lie pitch bytes apart, which can be more than width * 4 because of padding. Pixel
        // (10, 2) starts two pitches plus 40 bytes in. The coordinates are not checked.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

  private:
    SDL_Surface* rgba = nullptr;
};

}  // namespace

class RenderTest : public coretest::CoreTest {
  protected:
    // A fresh offscreen application of that size (its scene is empty).
    void UseOffscreen(int width, int height, Color clear) {
        // The old application goes first, so two never exist together. Its scene goes with it, so
        // call this before creating any objects for the test.
        app.reset();
        ApplicationConfig config;
        config.backend = BackendKind::Offscreen;
        config.width = width;
        config.height = height;
        config.clearColor = clear;
        app = std::make_unique<Application>(config);
    }
    // A frame whose one render pass is draw, and its screenshot.
    std::unique_ptr<Pixels> Shoot(std::function<void(Graphics&)> draw) {
        int pass = app->AddWorldPass(std::move(draw));
        app->RunFrame();
        std::string file = (root / "shot.png").string();
        std::string error;
        // EXPECT is used because gtest's ASSERT returns without a value, which does not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(app->SaveScreenshot(file, error)) << error;
        // Removed only after the screenshot, since saving draws the passes itself. The lambda may
        // capture the caller's locals by reference, so it must not be left for later frames.
        app->RemovePass(pass);
        return std::make_unique<Pixels>(file);
    }

    // The number of pixels outside box that differ from the background.
    static int DrawnOutside(const Pixels& shot, const Rect& box, SDL_Color background) {
        int count = 0;
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x) {
                // The right and bottom edges do not belong to the box: one at 40, 40 with size 24
                // x 40 covers columns 40 to 63 and rows 40 to 79.
                bool isInside = x >= box.x && x < box.XMax() && y >= box.y && y < box.YMax();
                SDL_Color c = shot.At(x, y);
                if (!isInside && (c.r != background.r || c.g != background.g || c.b != background.b)) ++count;
            }
        return count;
    }
};

TEST_F(RenderTest, OffscreenBackendDrawsRenderPassesInOrderIntoAPng) {
    app.reset();
    ApplicationConfig config;
    config.backend = BackendKind::Offscreen;
    config.width = 200;
    config.height = 100;
    config.clearColor = Color::Black();
    app = std::make_unique<Application>(config);
    ASSERT_TRUE(app->IsDrawing());
    // The screen pass is added first on purpose of the check at 10, 10: it must still end up above
    // the world passes added after it.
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
    // Blue and red both cover (10, 10), while (80, 80) lies in red alone. The sprite spans 120 to
    // 180 across and 10 to 70 down, so (125, 65) is near its lower left corner, and (190, 90) is
    // outside everything drawn.
    SDL_Color ui = shot.At(10, 10);
    SDL_Color world = shot.At(80, 80);
    SDL_Color placeholder = shot.At(125, 65);
    SDL_Color background = shot.At(190, 90);
    EXPECT_EQ((std::array<int, 3>{ui.r, ui.g, ui.b}), (std::array<int, 3>{0, 0, 255}))
        << "UI passes draw over the world";
    EXPECT_EQ((std::array<int, 3>{world.r, world.g, world.b}), (std::array<int, 3>{255, 0, 0}));
    // Only a lower bound is set for green, so the placeholder's shade may change. Red must be
    // exactly 0, as the tint has none.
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
    // Twice the characters give twice the width, with 2 pixels left for rounding.
    EXPECT_NEAR(four.x, 2.0f * two.x, 2.0f);
    EXPECT_FLOAT_EQ(two.y, Font::LineHeight(32));
    // Two lines take two line heights, and the width is that of the longer line, here the first
    // with three characters against two.
    Vector2 lines = Font::Measure("砂砂币\n撤离", 32);
    EXPECT_FLOAT_EQ(lines.y, 2.0f * Font::LineHeight(32));
    EXPECT_NEAR(lines.x, Font::Measure("砂砂币", 32).x, 0.5f);
}

// The font file is read once and every size reads its glyphs from memory, and a single character's
// width is kept once measured; the sizes are the ones the library gives for the file itself.
TEST_F(RenderTest, TextSizesFromTheFontInMemoryMatchTheFontFile) {
    ASSERT_FALSE(Font::FilePath().empty());
    // The test calls SDL_ttf directly, so the library must be running whether or not the engine
    // has started it.
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    for (int size : {26, 44}) {
        // A font file can hold several faces; the sizes agree only while Font also uses face 0.
        TTF_Font* fromFile = TTF_OpenFontIndex(Font::FilePath().c_str(), size, 0);
        ASSERT_NE(fromFile, nullptr);
        // Single characters twice: the second answer comes from the width kept for it.
        for (const char* text :
             {"在绝密及以上难度单局内带出10个任意物品", "Lv.15解锁", "战术防弹衣", "任", "任", "L", "L"}) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(fromFile, text, &w, &h), 0);
            EXPECT_FLOAT_EQ(Font::Measure(text, size).x, static_cast<float>(w)) << text << " at " << size;
        }
        // The line height is the font's line skip, the distance from one line to the next, and not
        // the height of its glyphs.
        EXPECT_FLOAT_EQ(Font::LineHeight(size), static_cast<float>(TTF_FontLineSkip(fromFile)));
        TTF_CloseFont(fromFile);
    }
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
    // No frame is run before this, so saving has to draw the registered passes itself.
    ASSERT_TRUE(app->SaveScreenshot(file, error)) << error;
    Pixels shot(file);
    ASSERT_TRUE(shot.IsLoaded());
    int bright = 0;
    // The limits start at the wrong ends, so the first bright pixel replaces both. Counting only
    // red above 200 leaves out the faint pixels at the glyphs' smoothed edges.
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
    // The middle of the box is 240 / 2 = 120. The 6 pixels allow for the uneven blank space that
    // glyphs carry at their sides.
    EXPECT_NEAR((minX + maxX) / 2.0f, 120.0f, 6.0f) << "centred";
    // The bright columns may not spread wider than the measured text, which ties drawing to
    // measuring.
    EXPECT_LE(maxX - minX, static_cast<int>(width) + 1);
}

TEST_F(RenderTest, ScreenshotsAreOpaqueAndTheFogCoversTheWholeView) {
    // A view 7.2 units high on 640 pixels puts the fog's edges on fractions of a pixel.
    UseOffscreen(1280, 640, Color::White());
    GameObject* cameraObject = scene().CreateObject("Main Camera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    // This is half the height of the view: 14.4 units lie on 640 pixels, about 44.4 pixels a unit,
    // and the 1280 pixels show 28.8 units across.
    camera->orthographicSize = 7.2f;
    auto* fog = scene().CreateObject("WarFog")->AddComponent<MeshRenderer>();
    fog->material = Material::Create(Material::kFogShader);
    fog->material->SetVector("_PlayerPos", {-4.0f, -2.5f, 0.0f, 0.0f});
    fog->material->SetFloat("_LightRadius", 2.0f);
    fog->material->SetColor("_Color", Color(0.0f, 0.0f, 0.0f, 0.8f));
    Mesh& cover = fog->GetOrCreateMesh();
    // The corners lie exactly on the edges of the view, 14.4 units to each side and 7.2 up and
    // down. With no margin, rounding an edge inwards would leave a white row or column.
    cover.vertices = {{-14.4f, -7.2f, 0.0f}, {14.4f, -7.2f, 0.0f}, {14.4f, 7.2f, 0.0f}, {-14.4f, 7.2f, 0.0f}};
    cover.triangles = {0, 1, 2, 0, 2, 3};

    // All three layers are partly see-through, with alpha 0.7, 0.6 and 0.8, so blending that
    // lowered the alpha of the picture would show up in the count below.
    auto shot = Shoot([&](Graphics& g) {
        g.DrawText("砂砂币 撤离", 30, Color(1.0f, 0.2f, 0.2f, 0.7f), {0.0f, 0.0f, 1280.0f, 640.0f},
                   TextAlign::MiddleCenter);
        g.DrawImage("Images/NoSuchSprite", {600.0f, 500.0f, 80.0f, 60.0f}, Color(0.3f, 0.8f, 0.3f, 0.6f));
        fog->Draw(g, *camera);
    });
    ASSERT_TRUE(shot->IsLoaded());
    int seeThrough = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1280; ++x)
            if (shot->At(x, y).a != 255) ++seeThrough;
    EXPECT_EQ(seeThrough, 0) << "a screenshot is what the screen shows";
    // White under 80 % black is 51; nothing on any edge of the view may stay white.
    int unfogged = 0;
    // Adding the comparisons counts the bright pixels on the four edges. Corners are counted
    // twice, which does not matter because the sum must be 0.
    for (int x = 0; x < 1280; ++x) unfogged += (shot->At(x, 0).r > 100) + (shot->At(x, 639).r > 100);
    for (int y = 0; y < 640; ++y) unfogged += (shot->At(0, y).r > 100) + (shot->At(1279, y).r > 100);
    EXPECT_EQ(unfogged, 0);
    // The centre of the light, (-4, -2.5), in pixels: 640 - 177.8 is about 462 across, and 320 +
    // 111.1 is about 431 down. The sign of y turns round because pixel rows count downwards.
    EXPECT_GT(shot->At(-4 * 640 / 14.4f + 640, 320 + 2.5f * 640 / 14.4f).r, 200)
        << "the light circle stays clear";
}

TEST_F(RenderTest, PlaceholderLabelsAndWorldTextStayInsideTheirOwnBox) {
    UseOffscreen(200, 200, Color::Black());
    GameObject* cameraObject = scene().CreateObject("Main Camera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 1.0f;  // 100 pixels per unit on 200 pixels
    GameObject* label = scene().CreateObject("Label");
    // At 100 pixels a unit the centre falls on pixel (100, 50), and the size 1.6 x 0.3 becomes 160
    // x 30. That gives the box from (20, 35) used in the second case.
    label->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    auto* text = label->AddComponent<WorldText>();
    text->text = "世界绘制示例 world-sample";
    text->size = {1.6f, 0.3f};

    struct Case {
        const char* name;
        Rect box;
        bool isWorldText;  // else the placeholder
    };
    const Rect narrow{40.0f, 40.0f, 24.0f, 40.0f};
    for (const Case& c : {Case{"a label wider than its picture", narrow, false},
                          Case{"world text longer than its box", {20.0f, 35.0f, 160.0f, 30.0f}, true}}) {
        // The world renderer draws the text while its object is active.
        label->SetActive(c.isWorldText);
        auto shot = Shoot([&](Graphics& g) {
            if (!c.isWorldText) g.DrawImage("Images/Placeholder/仓库箱子", narrow, Color::White());
        });
        ASSERT_TRUE(shot->IsLoaded()) << c.name;
        EXPECT_EQ(DrawnOutside(*shot, c.box, SDL_Color{0, 0, 0, 255}), 0) << c.name;
    }
    // An empty picture would also pass the check above, so this proves that a size over 8 fits the
    // box.
    EXPECT_GT(Font::FitSize("世界绘制示例 world-sample", 36, {160.0f, 30.0f}), 8)
        << "the text is still drawn";
    // The result 0 means that no acceptable size fits: four characters in 24 pixels would have 6
    // pixels each.
    EXPECT_EQ(Font::FitSize("仓库箱子", 28, {24.0f, 40.0f}), 0) << "too narrow for a readable label";
    EXPECT_EQ(Font::FitSize("仓库", 20, {400.0f, 400.0f}), 20) << "never larger than asked";
}

// Pictures cost memory only while some frame draws them: a big one is kept at the size it is drawn
// at (and decoded again for a bigger window), one off screen is never decoded, and one no frame
// draws any more is released.
TEST_F(RenderTest, PicturesAreKeptAtTheirDrawnSizeOnlyWhileDrawn) {
    std::filesystem::path assets = root / "assets";
    std::filesystem::create_directories(assets / "Map");
    // 2000 x 1000: red left half, blue right half, a see-through band at the top.
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 2000, 1000, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(big, nullptr);
    SDL_Rect left{0, 0, 1000, 1000}, right{1000, 0, 1000, 1000}, top{0, 0, 2000, 100};
    SDL_FillRect(big, &left, SDL_MapRGBA(big->format, 255, 0, 0, 255));
    SDL_FillRect(big, &right, SDL_MapRGBA(big->format, 0, 0, 255, 255));
    // Filled last, because the band runs across both halves and must replace their colours.
    SDL_FillRect(big, &top, SDL_MapRGBA(big->format, 0, 0, 0, 0));
    for (const char* name : {"Map/ground", "Map/other", "Map/below"})
        ASSERT_EQ(IMG_SavePNG(big, (assets / (std::string(name) + ".png")).string().c_str()), 0);
    SDL_FreeSurface(big);
    // The root is shared through static calls, so the old one is kept and put back at the end for
    // later tests.
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(assets.string());

    UseOffscreen(400, 200, Color::Black());
    // The cache counters are read through the concrete class; the cast gives null if another
    // backend is in use.
    auto* graphics = dynamic_cast<SdlGraphics*>(&app->GetGraphics());
    ASSERT_NE(graphics, nullptr);
    // The pass captures this name by reference, so assigning it later changes the picture without
    // a new pass.
    std::string drawn = "Map/ground";
    int pass = app->AddWorldPass([&](Graphics& g) {
        g.DrawImage(drawn, {0.0f, 0.0f, 400.0f, 200.0f});
        g.DrawImage("Map/below", {0.0f, 600.0f, 400.0f, 200.0f});  // below the screen
    });
    app->RunFrame();
    EXPECT_EQ(graphics->CachedImageCount(), 1u) << "the picture off screen is not decoded";
    // Kept at the drawn size, the picture takes 80000 pixels instead of the 2000000 in the file.
    EXPECT_EQ(graphics->CachedImagePixels(), 400 * 200);
    std::string file = (root / "shot.png").string();
    std::string error;
    ASSERT_TRUE(app->SaveScreenshot(file, error)) << error;
    {
        Pixels shot(file);
        ASSERT_TRUE(shot.IsLoaded());
        // The picture is shrunk five times, so (100, 100) shows source pixel (500, 500) in the red
        // half and (300, 100) shows (1500, 500) in the blue. Row 5 comes from about row 25, inside
        // the clear band, where the black background shows.
        EXPECT_EQ(shot.At(100, 100).r, 255);
        EXPECT_EQ(shot.At(100, 100).b, 0);
        EXPECT_EQ(shot.At(300, 100).b, 255);
        EXPECT_EQ(shot.At(300, 100).r, 0);
        EXPECT_EQ(shot.At(100, 5).r, 0) << "the see-through band stays see-through";
    }
    EXPECT_TRUE(graphics->HasImage("Map/other"));
    EXPECT_EQ(graphics->CachedImageCount(), 1u) << "asking whether a picture exists decodes nothing";

    // Drawn twice as big (a bigger window, a closer camera): decoded again at that size.
    app->RemovePass(pass);
    pass = app->AddWorldPass([&](Graphics& g) { g.DrawImage(drawn, {-200.0f, -100.0f, 800.0f, 400.0f}); });
    app->RunFrame();
    // The total equals the new size alone, so the smaller copy was replaced and not kept beside
    // it. It also counts the whole drawn size, although half the width and height lie off screen.
    EXPECT_EQ(graphics->CachedImagePixels(), 800 * 400);

    drawn = "Map/other";
    // Release is not expected at once; 200 frames are long enough for the unused ground to go,
    // which leaves the other picture as the single entry.
    app->RunFrames(200);
    EXPECT_EQ(graphics->CachedImageCount(), 1u) << "the picture no frame draws is released";
    app->RemovePass(pass);
    app->RunFrames(200);
    EXPECT_EQ(graphics->CachedImageCount(), 0u);
    // The application is gone before the root changes back, so it never draws with the restored
    // root.
    app.reset();
    Resources::SetRoot(oldRoot);
}
