// SDL drawing. Text textures are keyed by (text, size, colour) and dropped after 300 unused frames;
// the textures of run-time pictures go the same way; pictures by path, dropped after 180 unused
// frames (big ones after 30).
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

// Text lines and video frames no frame drew lately give their textures back.
template <typename Map>
void DestroyUnusedTextures(Map& textures, int64_t frame) {
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsedFrame > kTextLifetimeFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* sdlRenderer, int w, int h)
    : renderer(sdlRenderer), width(w), height(h) {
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
    for (auto& [path, image] : images)
        if (image.texture) SDL_DestroyTexture(image.texture);
    for (auto& [key, text] : texts)
        if (text.texture) SDL_DestroyTexture(text.texture);
    for (auto& [id, pixels] : pixelTextures)
        if (pixels.texture) SDL_DestroyTexture(pixels.texture);
}

void SdlGraphics::SetSize(int w, int h) {
    width = w;
    height = h;
}

void SdlGraphics::EndFrame() {
    ++frame;
    DestroyUnusedTextures(texts, frame);
    DestroyUnusedTextures(pixelTextures, frame);
    // Known missing files stay known; decoded pictures no frame drew lately are given back.
    for (auto it = images.begin(); it != images.end();) {
        const ImageTexture& image = it->second;
        const int64_t lifetime =
            static_cast<int64_t>(image.width) * image.height >= kLargeImagePixels || image.isShrunk
                ? kLargeImageLifetimeFrames
                : kImageLifetimeFrames;
        if (image.texture && frame - image.lastUsedFrame > lifetime) {
            SDL_DestroyTexture(it->second.texture);
            it = images.erase(it);
        } else {
            ++it;
        }
    }
}

size_t SdlGraphics::CachedImageCount() const {
    size_t count = 0;
    for (const auto& [path, image] : images)
        if (image.texture) ++count;
    return count;
}

std::pair<int, int> SdlGraphics::HeldImageSize(std::string_view spritePath) const {
    auto it = images.find(std::string(spritePath));
    if (it == images.end() || !it->second.texture) return {0, 0};
    return {it->second.width, it->second.height};
}

int64_t SdlGraphics::CachedImagePixels() const {
    int64_t pixels = 0;
    for (const auto& [path, image] : images)
        if (image.texture) pixels += static_cast<int64_t>(image.width) * image.height;
    return pixels;
}

void SdlGraphics::SetClip(const Rect& rect) {
    SDL_Rect r{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
               static_cast<int>(std::ceil(rect.width)), static_cast<int>(std::ceil(rect.height))};
    if (r.w <= 0 || r.h <= 0) {
        r.w = 0;
        r.h = 0;
    }
    SDL_RenderSetClipRect(renderer, &r);
}

void SdlGraphics::ClearClip() {
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlGraphics::Clear(const Color& color) {
    SDL_RenderSetClipRect(renderer, nullptr);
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
    std::vector<SDL_Vertex> v(count);
    for (size_t i = 0; i < count; ++i) {
        v[i].position = SDL_FPoint{vertices[i].position.x, vertices[i].position.y};
        if (isSoftware) v[i].position = SDL_FPoint{std::round(v[i].position.x), std::round(v[i].position.y)};
        v[i].color = ToSdl(vertices[i].color);
        v[i].tex_coord = SDL_FPoint{0.0f, 0.0f};
    }
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(count), nullptr, 0);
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
    // A big picture drawn smaller keeps only the pixels the screen can show.
    int keepWidth = std::max(1, static_cast<int>(std::ceil(std::fabs(drawWidth))));
    int keepHeight = std::max(1, static_cast<int>(std::ceil(std::fabs(drawHeight))));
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
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    int width = surface->w;
    int height = surface->h;
    // A shrunk picture always has an alpha channel; one without a see-through pixel is copied, not
    // blended, as its file would have been.
    if (texture && isShrunk && IsOpaque(surface)) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning("Image " + file + " cannot be loaded: " + SDL_GetError());
        return false;
    }
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = texture;
    entry.width = width;
    entry.height = height;
    entry.isShrunk = isShrunk;
    return true;
}

void SdlGraphics::ReleaseBigPicturesNotDrawnThisFrame() {
    for (auto it = images.begin(); it != images.end();) {
        const ImageTexture& image = it->second;
        bool isBig = image.isShrunk || static_cast<int64_t>(image.width) * image.height >= kLargeImagePixels;
        if (image.texture && isBig && image.lastUsedFrame < frame) {
            SDL_DestroyTexture(image.texture);
            it = images.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlGraphics::Image(std::string_view spritePath, float drawWidth, float drawHeight) {
    std::string key(spritePath);
    auto it = images.find(key);
    if (it == images.end()) {
        ImageTexture entry;
        Decode(key, drawWidth, drawHeight, entry);
        it = images.emplace(std::move(key), entry).first;
    } else if (it->second.isShrunk && (std::fabs(drawWidth) > it->second.width * kRegrowFactor ||
                                       std::fabs(drawHeight) > it->second.height * kRegrowFactor)) {
        it->second.lastUsedFrame = frame;  // drawn now, so it is not one of the pictures let go
        Decode(key, drawWidth, drawHeight, it->second);
    }
    it->second.lastUsedFrame = frame;
    return it->second.texture;
}

bool SdlGraphics::HasImage(std::string_view spritePath) {
    std::string key(spritePath);
    if (auto it = images.find(key); it != images.end()) return it->second.texture != nullptr;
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
    SDL_Texture* texture = Image(spritePath, dest.width, dest.height);
    if (!texture) {
        DrawPlaceholder(spritePath, dest, tint, rotation, pivot);
        return;
    }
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
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastUsedFrame = frame;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(entry.texture, color.A8());
    return &(texts[key] = entry);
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
                SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
            }
        }
        y += lineHeight;
    }
}

}  // namespace engine
