// SDL drawing. Text textures are keyed by (text, size, colour) and dropped after 300 unused frames;
// the textures of run-time pictures go the same way; pictures by path, dropped after 180 unused
// frames (big ones after 30). Software drawing keeps each picture's sizes apart, each dropped when no
// frame drew it for a while, and triangle layers for two frames.
#include "engine/render/backends/SdlGraphics.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/PixelImage.h"
#include "engine/render/backends/ImageDownscale.h"

namespace engine {
namespace {

constexpr int64_t kTextLifetimeFrames = 300;
// Three seconds at 60 frames: a map left behind goes soon after the wipe, while a panel shown again
// within a moment keeps its icons.
constexpr int64_t kImageLifetimeFrames = 180;
// A big picture (a map) not drawn for half a second is off screen for good: a map left behind goes at
// once, so the next map's pictures do not pile up on it.
constexpr int64_t kLargeImageLifetimeFrames = 30;
// A picture size the software canvas has not drawn for this long is let go (the picture stays).
constexpr int64_t kSizedLifetimeFrames = 30;
// Sizes of one picture kept at once; one drawn at ever new sizes lets the oldest go.
constexpr size_t kMostSizesPerPicture = 4;
// A triangle layer not drawn in the frame before is stale: the mesh moved on.
constexpr int64_t kLayerLifetimeFrames = 2;
// Fewer vertices than this are filled from scratch every time; a layer costs more than it saves.
constexpr size_t kLayerMinVertices = 24;
// A shrunk picture drawn this much bigger than it is kept is decoded again at the new size.
constexpr float kRegrowFactor = 1.1f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()};
}

void SetDrawColor(SDL_Renderer* r, const Color& c) {
    SDL_SetRenderDrawColor(r, c.R8(), c.G8(), c.B8(), c.A8());
}

// Up to four characters of the last path segment, so a placeholder says what it stands for.
std::string ShortLabel(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string label;
    int count = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if ((c & 0xC0) != 0x80) {
            if (count == 4) break;
            ++count;
        }
        label.push_back(name[i]);
    }
    return label;
}

// Every pixel of a 32-bit surface with alpha in its top byte (ARGB8888) fully opaque.
bool IsOpaque(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    bool isOpaque = true;
    for (int y = 0; y < surface->h && isOpaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                isOpaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return isOpaque;
}

// SDL's software renderer places a drawn rectangle at whole pixels by cutting the fraction off.
int Cut(float v) {
    return static_cast<int>(v);
}

uint64_t HashVertices(const std::vector<Vertex>& vertices, const CanvasRect& clip) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(&clip, sizeof(clip));
    for (const Vertex& v : vertices) {
        float f[6] = {v.position.x, v.position.y, v.color.r, v.color.g, v.color.b, v.color.a};
        mix(f, sizeof(f));
    }
    return h;
}

// As SDL makes a texture from a surface: blended when it has an alpha channel, a colour key or a
// palette colour that is not opaque.
bool HasSeeThrough(SDL_Surface* surface) {
    if (SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || SDL_HasColorKey(surface)) return true;
    if (const SDL_Palette* palette = surface->format->palette)
        for (int i = 0; i < palette->ncolors; ++i)
            if (palette->colors[i].a != SDL_ALPHA_OPAQUE) return true;
    return false;
}

// Text lines and video frames no frame drew lately give their textures back.
template <typename Map, typename ReleaseEntry>
void DestroyUnusedTextures(Map& textures, int64_t frame, ReleaseEntry release) {
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsedFrame > kTextLifetimeFrames) {
            release(it->second);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* sdlRenderer, int w, int h, SDL_Surface* target, bool isAtlasDrawing)
    : renderer(sdlRenderer), isAtlasForced(isAtlasDrawing), width(w), height(h) {
#ifdef __GLIBC__
    // Decoded pictures are big and short-lived. glibc raises its mapping threshold past every big
    // block freed, so later pictures would land in the heap, whose memory is not given back; with a
    // fixed threshold each one is mapped on its own and returned when released.
    static const bool isThresholdFixed = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
    (void)isThresholdFixed;
#endif
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    isSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!isSoftware || isAtlasForced) return;
    if (target && target->format->format == SDL_PIXELFORMAT_ARGB8888) {
        canvasSurface = target;
        canvas.SetTarget(static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h);
        return;
    }
    presentRenderer = renderer;
    MakeCanvas(w, h);
}

void SdlGraphics::MakeCanvas(int w, int h) {
    canvasSurface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvasSurface) canvasRenderer = SDL_CreateSoftwareRenderer(canvasSurface);
    if (canvasRenderer)
        presentTexture = SDL_CreateTexture(presentRenderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, canvasSurface->w, canvasSurface->h);
    if (!presentTexture) {
        // Drawn by SDL straight into the window as before.
        Log::Warning(std::string("The drawing canvas cannot be made: ") + SDL_GetError());
        if (canvasRenderer) SDL_DestroyRenderer(canvasRenderer);
        if (canvasSurface) SDL_FreeSurface(canvasSurface);
        canvasRenderer = nullptr;
        canvasSurface = nullptr;
        renderer = presentRenderer;
        return;
    }
    SDL_SetTextureBlendMode(presentTexture, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(canvasRenderer, SDL_BLENDMODE_BLEND);
    isCanvasOwned = true;
    renderer = canvasRenderer;
    canvas.SetTarget(static_cast<uint32_t*>(canvasSurface->pixels), canvasSurface->pitch / 4,
                     canvasSurface->w, canvasSurface->h);
}

TextureAtlas* SdlGraphics::DrawingAtlas() {
    if (IsDrawingInCanvas()) return nullptr;
    if (!atlas) atlas = std::make_unique<TextureAtlas>(renderer);
    return atlas.get();
}

void SdlGraphics::ReleaseCanvas() {
    // Textures belong to the renderer that made them, which goes with the canvas.
    for (auto& [path, image] : images) Release(image);
    images.clear();
    for (auto& [key, text] : texts) Release(text);
    texts.clear();
    for (auto& [id, pixels] : pixelTextures)
        if (pixels.texture) SDL_DestroyTexture(pixels.texture);
    pixelTextures.clear();
    layers.clear();
    if (presentTexture) SDL_DestroyTexture(presentTexture);
    if (canvasRenderer) SDL_DestroyRenderer(canvasRenderer);
    if (canvasSurface) SDL_FreeSurface(canvasSurface);
    presentTexture = nullptr;
    canvasRenderer = nullptr;
    canvasSurface = nullptr;
    isCanvasOwned = false;
    isSdlPending = false;
    renderer = presentRenderer;
}

void SdlGraphics::BeforeCanvasDraw() {
    if (!isSdlPending) return;
    SDL_RenderFlush(renderer);
    isSdlPending = false;
}

void SdlGraphics::Flush() {
    BeforeRendererDraw();
    if (!IsDrawingInCanvas()) return;
    BeforeCanvasDraw();
    canvas.Flush();
    if (!isCanvasOwned) return;
    SDL_UpdateTexture(presentTexture, nullptr, canvasSurface->pixels, canvasSurface->pitch);
    SDL_RenderCopy(presentRenderer, presentTexture, nullptr, nullptr);
}

void SdlGraphics::Release(ImageTexture& entry) {
    if (entry.shown.IsValid() && atlas) atlas->Remove(entry.shown);
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.surface) SDL_FreeSurface(entry.surface);
    entry.texture = nullptr;
    entry.surface = nullptr;
    entry.sizes.clear();
}

void SdlGraphics::Release(TextTexture& entry) {
    if (entry.shown.IsValid() && atlas) atlas->Remove(entry.shown);
    entry.picture.reset();
}

bool SdlGraphics::SaveOpaquePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(opaque, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(opaque);
    return ok;
}

SdlGraphics::~SdlGraphics() {
    for (auto& [path, image] : images) Release(image);
    for (auto& [key, text] : texts) Release(text);
    for (auto& [id, pixels] : pixelTextures)
        if (pixels.texture) SDL_DestroyTexture(pixels.texture);
    texts.clear();
    pixelTextures.clear();
    images.clear();
    atlas.reset();
    if (isCanvasOwned) ReleaseCanvas();
}

void SdlGraphics::SetSize(int w, int h) {
    width = w;
    height = h;
    if (isCanvasOwned && (canvasSurface->w != w || canvasSurface->h != h)) {
        ReleaseCanvas();
        MakeCanvas(w, h);
    }
}

void SdlGraphics::EndFrame() {
    ++frame;
    DestroyUnusedTextures(texts, frame, [this](TextTexture& text) { Release(text); });
    DestroyUnusedTextures(pixelTextures, frame, [](PixelTexture& pixels) {
        if (pixels.texture) SDL_DestroyTexture(pixels.texture);
    });
    // Known missing files stay known; decoded pictures no frame drew lately are given back.
    for (auto it = images.begin(); it != images.end();) {
        const ImageTexture& image = it->second;
        const int64_t lifetime =
            static_cast<int64_t>(image.width) * image.height >= kLargeImagePixels || image.isShrunk
                ? kLargeImageLifetimeFrames
                : kImageLifetimeFrames;
        if (image.IsLoaded() && frame - image.lastUsedFrame > lifetime) {
            Release(it->second);
            it = images.erase(it);
            continue;
        }
        auto& sizes = it->second.sizes;
        sizes.erase(std::remove_if(sizes.begin(), sizes.end(),
                                   [&](const SizedPicture& s) {
                                       return frame - s.lastUsedFrame > kSizedLifetimeFrames;
                                   }),
                    sizes.end());
        ++it;
    }
    for (auto it = layers.begin(); it != layers.end();) {
        if (frame - it->second->lastUsedFrame > kLayerLifetimeFrames)
            it = layers.erase(it);
        else
            ++it;
    }
}

size_t SdlGraphics::CachedImageCount() const {
    size_t count = 0;
    for (const auto& [path, image] : images)
        if (image.IsLoaded()) ++count;
    return count;
}

size_t SdlGraphics::CachedSizeCount() const {
    size_t count = 0;
    for (const auto& [path, image] : images) count += image.sizes.size();
    return count;
}

std::pair<int, int> SdlGraphics::HeldImageSize(std::string_view spritePath) const {
    auto it = images.find(std::string(spritePath));
    if (it == images.end() || !it->second.IsLoaded()) return {0, 0};
    return {it->second.width, it->second.height};
}

int64_t SdlGraphics::CachedImagePixels() const {
    int64_t pixels = 0;
    for (const auto& [path, image] : images)
        if (image.IsLoaded()) pixels += static_cast<int64_t>(image.width) * image.height;
    return pixels;
}

void SdlGraphics::SetClip(const Rect& rect) {
    SDL_Rect r{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
               static_cast<int>(std::ceil(rect.width)), static_cast<int>(std::ceil(rect.height))};
    if (r.w <= 0 || r.h <= 0) {
        r.w = 0;
        r.h = 0;
    }
    BeforeRendererDraw();
    SDL_RenderSetClipRect(renderer, &r);
    if (IsDrawingInCanvas()) canvas.SetClip({r.x, r.y, r.x + r.w, r.y + r.h});
}

void SdlGraphics::ClearClip() {
    BeforeRendererDraw();
    SDL_RenderSetClipRect(renderer, nullptr);
    if (IsDrawingInCanvas()) canvas.ClearClip();
}

void SdlGraphics::Clear(const Color& color) {
    BeforeRendererDraw();
    SDL_RenderSetClipRect(renderer, nullptr);
    if (IsDrawingInCanvas()) {
        BeforeCanvasDraw();
        canvas.Clear(color);
        return;
    }
    SetDrawColor(renderer, color);
    SDL_RenderClear(renderer);
}

void SdlGraphics::FillRect(const Rect& rect, const Color& color) {
    SetDrawColor(renderer, color);
    SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    if (isSoftware) {
        float x0 = std::round(rect.x), y0 = std::round(rect.y);
        r = SDL_FRect{x0, y0, std::round(rect.XMax()) - x0, std::round(rect.YMax()) - y0};
        if (r.w <= 0.0f || r.h <= 0.0f) return;
        if (IsDrawingInCanvas()) {
            BeforeCanvasDraw();
            canvas.FillRect({Cut(r.x), Cut(r.y), Cut(r.x) + Cut(r.w), Cut(r.y) + Cut(r.h)}, color);
            return;
        }
    }
    if (TextureAtlas* pages = DrawingAtlas()) {
        pages->Fill(r, ToSdl(color));
        return;
    }
    SDL_RenderFillRectF(renderer, &r);
}

void SdlGraphics::DrawRect(const Rect& rect, const Color& color, float thickness) {
    float t = std::max(1.0f, thickness);
    FillRect({rect.x, rect.y, rect.width, t}, color);
    FillRect({rect.x, rect.YMax() - t, rect.width, t}, color);
    FillRect({rect.x, rect.y + t, t, rect.height - 2.0f * t}, color);
    FillRect({rect.XMax() - t, rect.y + t, t, rect.height - 2.0f * t}, color);
}

void SdlGraphics::DrawLine(Vector2 from, Vector2 to, const Color& color, float thickness) {
    if (thickness <= 1.0f) {
        BeforeRendererDraw();
        BeforeSdlDraw();
        SetDrawColor(renderer, color);
        SDL_RenderDrawLineF(renderer, from.x, from.y, to.x, to.y);
        return;
    }
    Vector2 dir = (to - from).Normalized();
    Vector2 side = Vector2{-dir.y, dir.x} * (thickness * 0.5f);
    std::vector<Vertex> quad{{from + side, color}, {to + side, color}, {to - side, color},
                             {from + side, color}, {to - side, color}, {from - side, color}};
    FillTriangles(quad);
}

void SdlGraphics::FillTriangles(const std::vector<Vertex>& vertices) {
    size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) return;
    if (IsDrawingInCanvas()) {
        FillCanvasTriangles(vertices);
        return;
    }
    std::vector<SDL_Vertex> v(count);
    for (size_t i = 0; i < count; ++i) {
        v[i].position = SDL_FPoint{vertices[i].position.x, vertices[i].position.y};
        if (isSoftware) v[i].position = SDL_FPoint{std::round(v[i].position.x), std::round(v[i].position.y)};
        v[i].color = ToSdl(vertices[i].color);
        v[i].tex_coord = SDL_FPoint{0.0f, 0.0f};
    }
    if (TextureAtlas* pages = DrawingAtlas()) {
        pages->FillTriangles(v);
        return;
    }
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(count), nullptr, 0);
}

void SdlGraphics::FillCanvasTriangles(const std::vector<Vertex>& vertices) {
    BeforeCanvasDraw();
    const CanvasRect& clip = canvas.Clip();
    if (vertices.size() < kLayerMinVertices) {
        auto layer = std::make_shared<TriangleLayer>();
        layer->Build(vertices, clip);
        canvas.Draw(std::move(layer));
        return;
    }
    std::shared_ptr<TriangleLayer>& layer = layers[HashVertices(vertices, clip)];
    // A layer still waiting to be drawn this frame is never rebuilt under it.
    if (!layer || (!layer->IsBuiltFrom(vertices, clip) && layer.use_count() > 1))
        layer = std::make_shared<TriangleLayer>();
    if (!layer->IsBuiltFrom(vertices, clip)) layer->Build(vertices, clip);
    layer->lastUsedFrame = frame;
    canvas.Draw(layer);
}

bool SdlGraphics::Decode(const std::string& spritePath, float drawWidth, float drawHeight,
                         ImageTexture& entry) {
    std::string file = Resources::Find(spritePath, {".png", "", ".jpg"});
    if (file.empty()) return false;
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Log::Warning("Image " + file + " cannot be loaded: " + IMG_GetError());
        return false;
    }
    // A new map comes in as the old one goes out: big pictures this frame has not drawn go before the
    // new one is made, so two maps are never held at once.
    if (static_cast<int64_t>(surface->w) * surface->h >= kLargeImagePixels)
        ReleaseBigPicturesNotDrawnThisFrame();
    // A big picture drawn smaller keeps only the pixels the screen can show; the canvas draws whole
    // pixels, so it keeps exactly those and copies them unscaled.
    int keepWidth = std::max(1, static_cast<int>(std::ceil(std::fabs(drawWidth))));
    int keepHeight = std::max(1, static_cast<int>(std::ceil(std::fabs(drawHeight))));
    if (IsDrawingInCanvas()) {
        keepWidth = std::max(1, Cut(std::fabs(drawWidth)));
        keepHeight = std::max(1, Cut(std::fabs(drawHeight)));
    }
    bool isShrunk = static_cast<int64_t>(surface->w) * surface->h >= kLargeImagePixels &&
                    (keepWidth < surface->w || keepHeight < surface->h);
    if (isShrunk) {
        SDL_Surface* small = ImageDownscale::Shrink(surface, keepWidth, keepHeight);
        if (small) {
            SDL_FreeSurface(surface);
            surface = small;
        } else {
            isShrunk = false;
        }
    }
    if (IsDrawingInCanvas()) {
        // A shrunk picture always has an alpha channel; one without a see-through pixel is copied.
        if (isShrunk && IsOpaque(surface)) {
            SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
            if (opaque) {
                SDL_FreeSurface(surface);
                surface = opaque;
            }
        }
        Release(entry);
        entry.surface = surface;
        entry.width = surface->w;
        entry.height = surface->h;
        entry.isShrunk = isShrunk;
        return true;
    }
    // A shrunk picture always has an alpha channel; one without a see-through pixel is copied, not
    // blended, as its file would have been.
    const bool isOpaque = !HasSeeThrough(surface) || (isShrunk && IsOpaque(surface));
    AtlasPicture shown;
    if (TextureAtlas* pages = DrawingAtlas()) shown = pages->Put(surface, isOpaque);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (!shown.IsValid()) {
        Log::Warning("Image " + file + " cannot be loaded: " + SDL_GetError());
        return false;
    }
    Release(entry);
    entry.shown = shown;
    entry.width = width;
    entry.height = height;
    entry.isShrunk = isShrunk;
    return true;
}

void SdlGraphics::ReleaseBigPicturesNotDrawnThisFrame() {
    for (auto it = images.begin(); it != images.end();) {
        const ImageTexture& image = it->second;
        bool isBig = image.isShrunk || static_cast<int64_t>(image.width) * image.height >= kLargeImagePixels;
        if (image.IsLoaded() && isBig && image.lastUsedFrame < frame) {
            Release(it->second);
            it = images.erase(it);
        } else {
            ++it;
        }
    }
}

SdlGraphics::ImageTexture* SdlGraphics::Image(std::string_view spritePath, float drawWidth,
                                              float drawHeight) {
    std::string key(spritePath);
    auto it = images.find(key);
    if (it == images.end()) {
        ImageTexture entry;
        Decode(key, drawWidth, drawHeight, entry);
        it = images.emplace(std::move(key), std::move(entry)).first;
    } else if (it->second.isShrunk && (std::fabs(drawWidth) > it->second.width * kRegrowFactor ||
                                       std::fabs(drawHeight) > it->second.height * kRegrowFactor)) {
        it->second.lastUsedFrame = frame;  // drawn now, so it is not one of the pictures let go
        Decode(key, drawWidth, drawHeight, it->second);
    }
    it->second.lastUsedFrame = frame;
    return it->second.IsLoaded() ? &it->second : nullptr;
}

std::shared_ptr<const CanvasPicture> SdlGraphics::Sized(const std::string& spritePath, ImageTexture& entry,
                                                        int w, int h, bool isFlipX, bool isFlipY) {
    for (SizedPicture& s : entry.sizes)
        if (s.width == w && s.height == h && s.isFlipX == isFlipX && s.isFlipY == isFlipY) {
            s.lastUsedFrame = frame;
            return s.picture;
        }
    const bool isBig =
        entry.isShrunk || static_cast<int64_t>(entry.width) * entry.height >= kLargeImagePixels;
    SizedPicture s;
    s.width = w;
    s.height = h;
    s.isFlipX = isFlipX;
    s.isFlipY = isFlipY;
    s.lastUsedFrame = frame;
    if (!entry.surface) {
        // A big picture let go of its decoded pixels once it had the size it is kept at: other sizes
        // come from that one, as SDL scaled the kept texture; one drawn clearly bigger is decoded anew.
        for (SizedPicture& kept : entry.sizes)
            if (kept.width == entry.width && kept.height == entry.height && kept.isFlipX == isFlipX &&
                kept.isFlipY == isFlipY) {
                kept.lastUsedFrame = frame;
                s.picture = CanvasPicture::Resample(*kept.picture, w, h);
                break;
            }
        if (!s.picture && !Decode(spritePath, static_cast<float>(w), static_cast<float>(h), entry))
            return nullptr;
    }
    if (!s.picture) s.picture = CanvasPicture::Sample(entry.surface, w, h, isFlipX, isFlipY);
    if (!s.picture) return nullptr;
    std::shared_ptr<const CanvasPicture> picture = s.picture;
    // A picture drawn at a new size every frame (growing, shrinking) keeps only its latest few: a big
    // one its kept size and the latest, others the four drawn last.
    const size_t most = isBig ? 1 : kMostSizesPerPicture - 1;
    while (entry.sizes.size() > most) {
        auto oldest = entry.sizes.end();
        for (auto it = entry.sizes.begin(); it != entry.sizes.end(); ++it) {
            bool isKeptSize = isBig && it->width == entry.width && it->height == entry.height;
            if (!isKeptSize && (oldest == entry.sizes.end() || it->lastUsedFrame < oldest->lastUsedFrame))
                oldest = it;
        }
        if (oldest == entry.sizes.end()) break;
        entry.sizes.erase(oldest);
    }
    entry.sizes.push_back(std::move(s));
    // A big picture is kept once, at the size it is drawn at.
    if (entry.isShrunk && entry.surface && entry.surface->w == w && entry.surface->h == h && !entry.texture) {
        SDL_FreeSurface(entry.surface);
        entry.surface = nullptr;
    }
    return picture;
}

SDL_Texture* SdlGraphics::TurnedTexture(const std::string& spritePath, ImageTexture& entry, float drawWidth,
                                        float drawHeight) {
    if (entry.texture) return entry.texture;
    if (!entry.surface) {
        std::vector<SizedPicture> sizes = std::move(entry.sizes);
        bool isDecoded = Decode(spritePath, drawWidth, drawHeight, entry);
        entry.sizes = std::move(sizes);
        if (!isDecoded) return nullptr;
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer, entry.surface);
    return entry.texture;
}

bool SdlGraphics::HasImage(std::string_view spritePath) {
    std::string key(spritePath);
    if (auto it = images.find(key); it != images.end()) return it->second.IsLoaded();
    auto file = imageFiles.find(key);
    if (file == imageFiles.end())
        file = imageFiles.emplace(key, !Resources::Find(spritePath, {".png", "", ".jpg"}).empty()).first;
    return file->second;
}

void SdlGraphics::DrawImage(std::string_view spritePath, const Rect& dest, const Color& tint, bool isFlipX,
                            bool isFlipY, float rotation, Vector2 pivot) {
    // Nothing of it on screen: neither decoded nor drawn (the hub lies below the raid map).
    float reach = std::fabs(dest.width) + std::fabs(dest.height);
    Rect bounds = rotation == 0.0f ? dest : Rect{dest.x - reach, dest.y - reach, 3.0f * reach, 3.0f * reach};
    if (std::min(bounds.x, bounds.XMax()) >= static_cast<float>(width) ||
        std::max(bounds.x, bounds.XMax()) <= 0.0f ||
        std::min(bounds.y, bounds.YMax()) >= static_cast<float>(height) ||
        std::max(bounds.y, bounds.YMax()) <= 0.0f)
        return;
    // No path asks for no picture: the rectangle in its colour, as an interface image without a sprite.
    if (spritePath.empty()) {
        FillTurnedRect(dest, tint, rotation, pivot);
        return;
    }
    ImageTexture* entry = Image(spritePath, dest.width, dest.height);
    if (!entry) {
        DrawPlaceholder(spritePath, dest, tint, rotation, pivot);
        return;
    }
    if (!IsDrawingInCanvas()) {
        // SDL turns clockwise on screen; our angles turn counter-clockwise.
        SDL_FRect dst{dest.x, dest.y, dest.width, dest.height};
        DrawingAtlas()->Copy(entry->shown, dst, ToSdl(tint), isFlipX, isFlipY, -rotation,
                             SDL_FPoint{dest.width * pivot.x, dest.height * pivot.y});
        return;
    }
    const std::string path(spritePath);
    if (rotation == 0.0f) {
        // As SDL places it: whole pixels, the fractions cut off; nothing for a size below one.
        const int w = Cut(dest.width), h = Cut(dest.height);
        if (w <= 0 || h <= 0) return;
        if (auto picture = Sized(path, *entry, w, h, isFlipX, isFlipY)) {
            BeforeCanvasDraw();
            canvas.Draw(std::move(picture), Cut(dest.x), Cut(dest.y), tint);
        }
        return;
    }
    SDL_Texture* texture = TurnedTexture(path, *entry, dest.width, dest.height);
    if (!texture) return;
    BeforeSdlDraw();
    SDL_SetTextureColorMod(texture, tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(texture, tint.A8());
    SDL_FRect dst{dest.x, dest.y, dest.width, dest.height};
    SDL_FPoint center{dest.width * pivot.x, dest.height * pivot.y};
    int flip = (isFlipX ? SDL_FLIP_HORIZONTAL : 0) | (isFlipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on screen; our angles turn counter-clockwise.
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -rotation, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlGraphics::FillTurnedRect(const Rect& dest, const Color& color, float rotation, Vector2 pivot) {
    if (rotation == 0.0f) {
        FillRect(dest, color);
        return;
    }
    Vector2 origin{dest.x + dest.width * pivot.x, dest.y + dest.height * pivot.y};
    float r = -rotation * kDegToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    auto corner = [&](float x, float y) {
        Vector2 d = Vector2{x, y} - origin;
        return Vertex{origin + Vector2{d.x * c - d.y * s, d.x * s + d.y * c}, color};
    };
    Vertex a = corner(dest.x, dest.y), b = corner(dest.XMax(), dest.y);
    Vertex d = corner(dest.XMax(), dest.YMax()), e = corner(dest.x, dest.YMax());
    FillTriangles({a, b, d, a, d, e});
}

void SdlGraphics::DrawPixels(const PixelImage& image, const Rect& dest, const Color& tint) {
    if (image.IsEmpty()) {
        CountPlaceholder();
        FillRect(dest, Color::FromBytes(16, 18, 24) * tint);
        return;
    }
    BeforeRendererDraw();
    if (IsDrawingInCanvas()) BeforeSdlDraw();
    PixelTexture& entry = pixelTextures[image.Id()];
    entry.lastUsedFrame = frame;
    if (entry.texture && (entry.width != image.Width() || entry.height != image.Height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          image.Width(), image.Height());
        if (!entry.texture) {
            Log::Warning(std::string("A picture texture cannot be made: ") + SDL_GetError());
            pixelTextures.erase(image.Id());
            return;
        }
        // A video frame is mostly drawn larger than it was recorded.
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = image.Width();
        entry.height = image.Height();
        entry.revision = image.Revision() - 1;
    }
    if (entry.revision != image.Revision()) {
        SDL_UpdateTexture(entry.texture, nullptr, image.Pixels(), image.Pitch());
        entry.revision = image.Revision();
    }
    SDL_SetTextureColorMod(entry.texture, tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(entry.texture, tint.A8());
    SDL_FRect dst{dest.x, dest.y, dest.width, dest.height};
    SDL_RenderCopyF(renderer, entry.texture, nullptr, &dst);
}

void SdlGraphics::DrawPlaceholder(std::string_view spritePath, const Rect& dest, const Color& tint,
                                  float rotation, Vector2 pivot) {
    CountPlaceholder();
    Color fill = Color(0.55f, 0.57f, 0.62f, 0.9f) * tint;
    if (rotation != 0.0f) {
        FillTurnedRect(dest, fill, rotation, pivot);
        return;
    }
    FillRect(dest, fill);
    DrawRect(dest, Color(1.0f, 1.0f, 1.0f, 0.6f * tint.a));
    std::string label = ShortLabel(spritePath);
    if (label.empty()) return;
    int size = static_cast<int>(std::clamp(dest.height * 0.35f, 8.0f, 28.0f));
    DrawLabel(label, size, Color(1.0f, 1.0f, 1.0f, tint.a), dest);
}

const SdlGraphics::TextTexture* SdlGraphics::Text(const std::string& line, int fontSize, const Color& color) {
    std::string key = line;
    key += '\x1f';
    key += std::to_string(fontSize);
    key += '\x1f';
    key += std::to_string(color.Packed());
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }
    TTF_Font* font = Font::Get(fontSize);
    if (!font) return nullptr;
    SDL_Color c = ToSdl(color);
    c.a = 255;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), c);
    if (!surface) return nullptr;
    TextTexture entry;
    if (IsDrawingInCanvas()) {
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_LockSurface(argb);
            entry.picture = CanvasPicture::FromArgb(static_cast<const uint32_t*>(argb->pixels),
                                                    argb->pitch / 4, argb->w, argb->h, true);
            SDL_UnlockSurface(argb);
            if (argb != surface) SDL_FreeSurface(argb);
        }
        entry.width = surface->w;
        entry.height = surface->h;
        entry.lastUsedFrame = frame;
        SDL_FreeSurface(surface);
        if (!entry.picture) return nullptr;
        return &(texts[key] = std::move(entry));
    }
    if (TextureAtlas* pages = DrawingAtlas()) entry.shown = pages->Put(surface, false);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastUsedFrame = frame;
    SDL_FreeSurface(surface);
    if (!entry.shown.IsValid()) return nullptr;
    return &(texts[key] = std::move(entry));
}

void SdlGraphics::DrawText(std::string_view utf8, int fontSize, const Color& color, const Rect& rect,
                           TextAlign align) {
    if (utf8.empty() || color.a <= 0.0f) return;
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        lines.emplace_back(
            utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    float lineHeight = Font::LineHeight(fontSize);
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    int column = static_cast<int>(align) % 3;
    int row = static_cast<int>(align) / 3;
    float y = rect.y;
    if (row == 1) y = rect.y + (rect.height - blockHeight) * 0.5f;
    if (row == 2) y = rect.YMax() - blockHeight;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            if (const TextTexture* t = Text(line, fontSize, color)) {
                float w = static_cast<float>(t->width);
                float x = rect.x;
                if (column == 1) x = rect.x + (rect.width - w) * 0.5f;
                if (column == 2) x = rect.XMax() - w;
                SDL_FRect dst{std::round(x), std::round(y), w, static_cast<float>(t->height)};
                if (t->picture) {
                    BeforeCanvasDraw();
                    canvas.Draw(t->picture, Cut(dst.x), Cut(dst.y), Color(1.0f, 1.0f, 1.0f, color.a));
                } else {
                    DrawingAtlas()->Copy(t->shown, dst, SDL_Color{255, 255, 255, color.A8()});
                }
            }
        }
        y += lineHeight;
    }
}

}  // namespace engine
