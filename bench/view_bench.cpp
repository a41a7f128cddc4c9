// Cost of drawing one raid frame by the offscreen software backend at 1280 x 640 and 1920 x 1080 (map
// and wall, 30 barriers and containers, 30 roles in gear with their overhead bars, 100 bullets, the aim
// sector, a throw parabola, the fog and the in-raid HUD over it), beside two floors: every draw of that
// same frame, recorded once and replayed by bare SDL calls on textures made beforehand (BM_DrawFloor),
// and the screen's pixels written once (BM_FillFloor).
// Targets (Release build, one thread): BM_DrawRaidFrame within 1.5 x BM_DrawFloor at each size, and
// under 8 ms at 1920 x 1080, so a window drawn in software keeps 60 frames a second with room to spare.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/backends/ImageDownscale.h"
#include "engine/ui/UiSystem.h"
#include "scene/BusyRaidFrame.h"

using namespace engine;

namespace {

// Shared by the drawn frame and the recorded one, which differ only in the backend, so both settle
// the same scene at the same size. The size comes from the benchmark's Args: range(0) is the
// width, range(1) the height.
ApplicationConfig FrameConfig(BackendKind backend, const benchmark::State& state) {
    ApplicationConfig config;
    config.backend = backend;
    config.isFixedFrameTime = true;
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    return config;
}

void BM_DrawRaidFrame(benchmark::State& state) {
    char pattern[] = "/tmp/view-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    // Set before the Application is built, so whatever it reads or writes under the data root
    // meets a new, empty folder.
    DataFolder::SetRoot(folder);
    {
        // The inner block ends the Application's life before the folder is removed, so its
        // shutdown still finds the folder there.
        Application app(FrameConfig(BackendKind::Offscreen, state));
        BusyRaidFrame::Settle(app);
        // Settling may draw placeholders too; the reset leaves only those of the timed frames in
        // the counter.
        app.GetGraphics().ResetPlaceholderCount();
        for (auto _ : state) app.RunFrame();
        // A mean per frame: 300 placeholders over 100 iterations give 3. The lower bound of 1
        // keeps the divisor from being zero.
        state.counters["placeholders"] = static_cast<double>(app.GetGraphics().PlaceholderCount()) /
                                         static_cast<double>(std::max<int64_t>(1, state.iterations()));
        // RAID_BENCH_SHOT=folder keeps a picture of the frame to look at.
        if (const char* shots = std::getenv("RAID_BENCH_SHOT")) {
            std::string error;
            // Taken after the timed loop, so the saving costs nothing in the result. At the first
            // size the name is raid-frame-1280x640.png.
            app.SaveScreenshot(std::string(shots) + "/raid-frame-" + std::to_string(state.range(0)) + "x" +
                                   std::to_string(state.range(1)) + ".png",
                               error);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DrawRaidFrame)->Args({1280, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// One frame's draws as the game's drawing made them, in order.
class FrameRecording : public Graphics {
  public:
    // Outlines and thick lines have no kind of their own: DrawRect records four fills, and
    // DrawLine turns a line thicker than 1 into triangles.
    enum class Kind { Clip, NoClip, Fill, Line, Triangles, Image, Text };
    // One record serves every kind, and fields a kind does not use keep their defaults. Text and
    // vertices are copied in, so a draw outlives both the call that made it and the scene.
    struct Draw {
        Kind kind = Kind::Fill;
        Rect rect;
        Color color;
        Vector2 from, to;
        std::vector<Vertex> vertices;
        std::string path;  // image path, or the text line
        int fontSize = 0;
        TextAlign align = TextAlign::UpperLeft;
        bool isFlipX = false, isFlipY = false;
        float rotation = 0.0f;
        Vector2 pivot;
    };
    // The order matters: a clip holds for all draws after it until the next Clip or NoClip.
    std::vector<Draw> draws;

    static Draw Of(Kind kind, Rect rect = {}, Color color = {}) {
        Draw d;
        d.kind = kind;
        d.rect = rect;
        d.color = color;
        return d;
    }

    FrameRecording(int w, int h) : width(w), height(h) {}
    int Width() const override { return width; }
    int Height() const override { return height; }
    void SetClip(const Rect& rect) override { draws.push_back(Of(Kind::Clip, rect)); }
    void ClearClip() override { draws.push_back(Of(Kind::NoClip)); }
    // Not recorded, because the replay clears the whole target itself at the start of each
    // iteration.
    void Clear(const Color&) override {}
    void FillRect(const Rect& rect, const Color& color) override {
        draws.push_back(Of(Kind::Fill, rect, color));
    }
    // The top and bottom strips take the full width and the side strips are shortened by t at both
    // ends, so no corner is covered twice, which would show in a translucent colour. A 100 x 40
    // rectangle with thickness 2 gives two strips of 100 x 2 and two of 2 x 36. A thickness under
    // 1 counts as 1.
    void DrawRect(const Rect& rect, const Color& color, float thickness) override {
        float t = std::max(1.0f, thickness);
        FillRect({rect.x, rect.y, rect.width, t}, color);
        FillRect({rect.x, rect.YMax() - t, rect.width, t}, color);
        FillRect({rect.x, rect.y + t, t, rect.height - 2.0f * t}, color);
        FillRect({rect.XMax() - t, rect.y + t, t, rect.height - 2.0f * t}, color);
    }
    // A thick line becomes a quad of two triangles, pushed out by half the thickness on either
    // side. From (0, 0) to (10, 0) with thickness 4, side is (0, 2) and the corners lie at y = 2
    // and y = -2. At 1 or less a plain line is recorded and the thickness is dropped.
    void DrawLine(Vector2 from, Vector2 to, const Color& color, float thickness) override {
        if (thickness > 1.0f) {
            Vector2 dir = (to - from).Normalized();
            Vector2 side = Vector2{-dir.y, dir.x} * (thickness * 0.5f);
            FillTriangles({{from + side, color},
                           {to + side, color},
                           {to - side, color},
                           {from + side, color},
                           {to - side, color},
                           {from - side, color}});
            return;
        }
        Draw d = Of(Kind::Line);
        d.from = from;
        d.to = to;
        d.color = color;
        draws.push_back(d);
    }
    void FillTriangles(const std::vector<Vertex>& vertices) override {
        Draw d = Of(Kind::Triangles);
        d.vertices = vertices;
        draws.push_back(d);
    }
    void DrawImage(std::string_view spritePath, const Rect& dest, const Color& tint, bool isFlipX,
                   bool isFlipY, float rotation, Vector2 pivot) override {
        // What is off screen is no blit of the frame.
        float reach = std::fabs(dest.width) + std::fabs(dest.height);
        // A turned image can reach beyond dest, so it is tested by a larger box that holds it at
        // any angle, as long as the pivot lies within the image. For a 40 x 20 dest reach is 60,
        // and the box runs from x - 60 to x + 120.
        Rect b = rotation == 0.0f ? dest : Rect{dest.x - reach, dest.y - reach, 3.0f * reach, 3.0f * reach};
        // An image that only touches a screen edge is left out as well. The test is against the
        // screen and not the current clip, so an image that is fully clipped away is still
        // recorded.
        if (b.x >= static_cast<float>(width) || b.XMax() <= 0.0f || b.y >= static_cast<float>(height) ||
            b.YMax() <= 0.0f)
            return;
        // No path is a plain rectangle in the tint.
        if (spritePath.empty()) {
            FillRect(dest, tint);
            return;
        }
        Draw d = Of(Kind::Image, dest, tint);
        d.path = std::string(spritePath);
        d.isFlipX = isFlipX;
        d.isFlipY = isFlipY;
        d.rotation = rotation;
        d.pivot = pivot;
        draws.push_back(d);
    }
    void DrawText(std::string_view utf8, int fontSize, const Color& color, const Rect& rect,
                  TextAlign align) override {
        if (utf8.empty() || color.a <= 0.0f) return;
        Draw d = Of(Kind::Text, rect, color);
        d.path = std::string(utf8);
        d.fontSize = fontSize;
        d.align = align;
        draws.push_back(d);
    }
    // The same suffixes in the same order as the replay's picture loader, so an image reported
    // here is looked up there in the same way. Keep the two lists alike.
    bool HasImage(std::string_view spritePath) override {
        return !Resources::Find(spritePath, {".png", "", ".jpg"}).empty();
    }

  private:
    int width, height;
};

// A blit of the replay: a texture made beforehand, where it goes and how.
struct Blit {
    // Not owned: image textures belong to the map by path and text textures to their own list in
    // BM_DrawFloor. Several blits may share one texture.
    SDL_Texture* texture = nullptr;
    SDL_FRect dest{};
    SDL_FPoint center{};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Color tint;
};

// The draws of one settled raid frame, from the same scene with nothing drawn.
std::vector<FrameRecording::Draw> RecordRaidFrame(const benchmark::State& state) {
    char pattern[] = "/tmp/view-floor-XXXXXX";
    std::string folder = mkdtemp(pattern);
    DataFolder::SetRoot(folder);
    std::vector<FrameRecording::Draw> draws;
    {
        // The scene runs on the Null backend; the draws come from handing the recording to the
        // world and UI services directly.
        Application app(FrameConfig(BackendKind::Null, state));
        BusyRaidFrame::Settle(app);
        FrameRecording recording(app.ScreenWidth(), app.ScreenHeight());
        app.GetScene().Service<WorldRenderer>().Draw(recording);
        // Ends any clip the world drawing left set, which would otherwise cut the UI recorded
        // after it.
        recording.ClearClip();
        app.GetScene().Service<UiSystem>().Draw(recording);
        // Moved out before the recording and the Application go. The draws own their strings and
        // vertices, so they stay valid afterwards.
        draws = std::move(recording.draws);
    }
    std::filesystem::remove_all(folder);
    return draws;
}

// The same frame straight into an SDL software renderer: each picture decoded once at the size it is
// drawn (as the game keeps its big maps), each text line rendered once.
void BM_DrawFloor(benchmark::State& state) {
    std::vector<FrameRecording::Draw> draws = RecordRaidFrame(state);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    // The recording's Application is destroyed by now, so the replay starts the libraries it needs
    // itself. The font library has to be up before any text is rendered below.
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // Holds for fills, lines and the untextured triangles; textures carry a blend mode of their
    // own.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::map<std::string, SDL_Texture*> textures;
    auto picture = [&](const FrameRecording::Draw& d) -> SDL_Texture* {
        auto it = textures.find(d.path);
        if (it != textures.end()) return it->second;
        SDL_Texture* texture = nullptr;
        if (SDL_Surface* loaded = IMG_Load(Resources::Find(d.path, {".png", "", ".jpg"}).c_str())) {
            // Pictures of 1,048,576 pixels or more are shrunk to the drawn size, rounded up to
            // whole pixels: 1024 x 1024 is shrunk, 1000 x 1000 is not. The cast makes the product
            // 64 bits wide.
            if (static_cast<int64_t>(loaded->w) * loaded->h >= (1 << 20)) {
                SDL_Surface* small = ImageDownscale::Shrink(loaded, static_cast<int>(std::ceil(d.rect.width)),
                                                            static_cast<int>(std::ceil(d.rect.height)));
                SDL_FreeSurface(loaded);
                loaded = small;
            }
            if (loaded) {
                texture = SDL_CreateTextureFromSurface(renderer, loaded);
                SDL_FreeSurface(loaded);
            }
        }
        // A failed load is stored as null too, so its file is not tried again for later draws. The
        // key is the path alone, so a shrunk picture keeps the size of its first draw.
        return textures[d.path] = texture;
    };
    // The replay, with every texture made now.
    struct Step {
        FrameRecording::Kind kind = FrameRecording::Kind::Fill;
        // Points into draws, which must not grow or be reordered while the steps are in use.
        const FrameRecording::Draw* draw = nullptr;
        std::vector<Blit> blits;
        std::vector<SDL_Vertex> vertices;
    };
    std::vector<Step> steps;
    std::vector<SDL_Texture*> textTextures;
    for (const FrameRecording::Draw& d : draws) {
        Step step;
        step.kind = d.kind;
        step.draw = &d;
        if (d.kind == FrameRecording::Kind::Image) {
            Blit b;
            b.texture = picture(d);
            // An image without a texture gets no step, so it is missing from the draws counter as
            // well.
            if (!b.texture) continue;
            b.dest = {d.rect.x, d.rect.y, d.rect.width, d.rect.height};
            // SDL measures the centre in pixels from the corner of dest, while the pivot is a
            // fraction of its size: pivot (0.5, 0.5) on 40 x 20 gives (20, 10).
            b.center = {d.rect.width * d.pivot.x, d.rect.height * d.pivot.y};
            // SDL turns clockwise for a positive angle, so the recorded rotation changes sign.
            b.angle = -d.rotation;
            b.flip = static_cast<SDL_RendererFlip>((d.isFlipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                   (d.isFlipY ? SDL_FLIP_VERTICAL : 0));
            b.tint = d.color;
            step.blits.push_back(b);
        } else if (d.kind == FrameRecording::Kind::Text) {
            // Lines placed as the game places them.
            std::vector<std::string> lines;
            size_t start = 0;
            // Empty lines are kept, since they take up height: "a", two newlines and "b" give
            // three lines, the middle one empty.
            while (true) {
                size_t end = d.path.find('\n', start);
                lines.push_back(
                    d.path.substr(start, end == std::string::npos ? std::string::npos : end - start));
                if (end == std::string::npos) break;
                start = end + 1;
            }
            float lineHeight = Font::LineHeight(d.fontSize);
            // Rests on TextAlign listing its nine values row by row from the upper left. The value
            // 5, for example, gives column 2 (right) and row 1 (middle).
            int column = static_cast<int>(d.align) % 3, row = static_cast<int>(d.align) / 3;
            float y = d.rect.y;
            // Two lines of height 24 in a rectangle 100 high start (100 - 48) / 2 = 26 below its
            // top.
            if (row == 1)
                y = d.rect.y + (d.rect.height - lineHeight * static_cast<float>(lines.size())) * 0.5f;
            if (row == 2) y = d.rect.YMax() - lineHeight * static_cast<float>(lines.size());
            for (const std::string& line : lines) {
                TTF_Font* font = Font::Get(d.fontSize);
                // Rendered with full alpha; the text's own alpha goes on the texture afterwards,
                // so it is applied once. An empty line makes no surface and only moves y on.
                SDL_Surface* text =
                    line.empty() || !font
                        ? nullptr
                        : TTF_RenderUTF8_Blended(font, line.c_str(),
                                                 SDL_Color{d.color.R8(), d.color.G8(), d.color.B8(), 255});
                if (text) {
                    Blit b;
                    b.texture = SDL_CreateTextureFromSurface(renderer, text);
                    SDL_SetTextureAlphaMod(b.texture, d.color.A8());
                    textTextures.push_back(b.texture);
                    float w = static_cast<float>(text->w), x = d.rect.x;
                    if (column == 1) x = d.rect.x + (d.rect.width - w) * 0.5f;
                    if (column == 2) x = d.rect.XMax() - w;
                    // Whole pixel positions and the surface's own size make the copy one to one,
                    // with no scaling of the glyphs.
                    b.dest = {std::round(x), std::round(y), w, static_cast<float>(text->h)};
                    // The colour is already in the rendered pixels, and white as the colour factor
                    // leaves it as it is.
                    b.tint = Color::White();
                    step.blits.push_back(b);
                    SDL_FreeSurface(text);
                }
                y += lineHeight;
            }
        } else if (d.kind == FrameRecording::Kind::Triangles) {
            // Takes whole triangles only: of 7 vertices the last is dropped. Converting them here
            // keeps that work out of the timed loop.
            for (size_t i = 0; i + 2 < d.vertices.size(); i += 3)
                for (size_t k = i; k < i + 3; ++k) {
                    const Vertex& v = d.vertices[k];
                    step.vertices.push_back(
                        SDL_Vertex{SDL_FPoint{v.position.x, v.position.y},
                                   SDL_Color{v.color.R8(), v.color.G8(), v.color.B8(), v.color.A8()},
                                   SDL_FPoint{0.0f, 0.0f}});
                }
        }
        steps.push_back(std::move(step));
    }
    for (auto _ : state) {
        // Set anew in each iteration, as fills and lines change the draw colour. The clear covers
        // the whole target even if the last frame ended with a clip set.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Step& step : steps) {
            const FrameRecording::Draw& d = *step.draw;
            switch (step.kind) {
                case FrameRecording::Kind::Clip: {
                    // The origin is rounded down and the size up, each by itself: x = 10.6 with
                    // width 20.2 becomes 10 and 21. Negative sizes become 0.
                    SDL_Rect clip{static_cast<int>(std::floor(d.rect.x)),
                                  static_cast<int>(std::floor(d.rect.y)),
                                  std::max(0, static_cast<int>(std::ceil(d.rect.width))),
                                  std::max(0, static_cast<int>(std::ceil(d.rect.height)))};
                    SDL_RenderSetClipRect(renderer, &clip);
                    break;
                }
                case FrameRecording::Kind::NoClip:
                    SDL_RenderSetClipRect(renderer, nullptr);
                    break;
                case FrameRecording::Kind::Fill: {
                    SDL_SetRenderDrawColor(renderer, d.color.R8(), d.color.G8(), d.color.B8(), d.color.A8());
                    SDL_FRect r{d.rect.x, d.rect.y, d.rect.width, d.rect.height};
                    SDL_RenderFillRectF(renderer, &r);
                    break;
                }
                case FrameRecording::Kind::Line:
                    SDL_SetRenderDrawColor(renderer, d.color.R8(), d.color.G8(), d.color.B8(), d.color.A8());
                    SDL_RenderDrawLineF(renderer, d.from.x, d.from.y, d.to.x, d.to.y);
                    break;
                case FrameRecording::Kind::Triangles:
                    SDL_RenderGeometry(renderer, nullptr, step.vertices.data(),
                                       static_cast<int>(step.vertices.size()), nullptr, 0);
                    break;
                case FrameRecording::Kind::Image:
                case FrameRecording::Kind::Text:
                    for (const Blit& b : step.blits) {
                        // The tint stays on the texture after the copy, and blits can share a
                        // texture, so each one sets its own first.
                        SDL_SetTextureColorMod(b.texture, b.tint.R8(), b.tint.G8(), b.tint.B8());
                        // Text textures got their alpha when they were made; the white tint's
                        // alpha would overwrite it.
                        if (step.kind == FrameRecording::Kind::Image)
                            SDL_SetTextureAlphaMod(b.texture, b.tint.A8());
                        SDL_RenderCopyExF(renderer, b.texture, nullptr, &b.dest, b.angle, &b.center, b.flip);
                    }
                    break;
            }
        }
        // Runs any draws SDL still holds in its queue, so their cost falls within this iteration.
        SDL_RenderPresent(renderer);
    }
    // Counts clip changes as well as visible draws.
    state.counters["draws"] = static_cast<double>(steps.size());
    // Textures go before the renderer, which destroys those it still has, and the surface goes
    // last because the renderer draws into it.
    for (SDL_Texture* t : textTextures) SDL_DestroyTexture(t);
    for (auto& [path, t] : textures)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawFloor)->Args({1280, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The least a frame can cost: every pixel of the screen written once, as the clear of each frame does.
void BM_FillFloor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    uint32_t color = 0xFF102030u;
    for (auto _ : state) {
        SDL_FillRect(surface, nullptr, color);
        // Flips between two values, 0xFF102030 and 0xFF112131, with the alpha byte unchanged.
        color ^= 0x00010101u;  // a new colour each time, so no frame is the last one again
        benchmark::DoNotOptimize(surface->pixels);
        // Makes the compiler treat the pixels as read, so the fill cannot be dropped as unused.
        benchmark::ClobberMemory();
    }
    // Four bytes a pixel: 1280 x 640 comes to 3,276,800 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(width) * height * 4);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_FillFloor)->Args({1280, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
