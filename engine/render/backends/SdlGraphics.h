// Graphics on an SDL_Renderer (window or software surface), with caches for images and rendered texts.
// Pictures are decoded when first drawn on screen, big ones kept at the size they are drawn at, and
// released when no frame has drawn them for a while.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/render/Graphics.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlGraphics : public Graphics {
  public:
    SdlGraphics(SDL_Renderer* renderer, int width, int height);
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    // Writes the pixels as an opaque PNG: blending leaves the surface's alpha below 255 in places,
    // and a screenshot is what the screen shows.
    static bool SaveOpaquePng(SDL_Surface* surface, const std::string& path, std::string& error);

    void SetSize(int width, int height);
    // Ages the caches: texts and pictures not drawn for a while are released.
    void EndFrame();
    size_t CachedTextCount() const { return texts.size(); }
    // Decoded pictures held now, and their pixels in all.
    size_t CachedImageCount() const;
    int64_t CachedImagePixels() const;
    // The pixels kept of one picture, (0, 0) when it is not held.
    std::pair<int, int> HeldImageSize(std::string_view spritePath) const;
    // Pictures of at least this many pixels are kept at their drawn size.
    static constexpr int64_t kLargeImagePixels = 1 << 20;

    int Width() const override { return width; }
    int Height() const override { return height; }
    void SetClip(const Rect& rect) override;
    void ClearClip() override;
    void Clear(const Color& color) override;
    void FillRect(const Rect& rect, const Color& color) override;
    void DrawRect(const Rect& rect, const Color& color, float thickness = 1.0f) override;
    void DrawLine(Vector2 from, Vector2 to, const Color& color, float thickness = 1.0f) override;
    void FillTriangles(const std::vector<Vertex>& vertices) override;
    void DrawImage(std::string_view spritePath, const Rect& dest, const Color& tint = Color::White(),
                   bool isFlipX = false, bool isFlipY = false, float rotation = 0.0f,
                   Vector2 pivot = {0.5f, 0.5f}) override;
    void DrawText(std::string_view utf8, int fontSize, const Color& color, const Rect& rect,
                  TextAlign align = TextAlign::UpperLeft) override;
    bool HasImage(std::string_view spritePath) override;
    void DrawPixels(const PixelImage& image, const Rect& dest, const Color& tint = Color::White()) override;
    size_t CachedPixelTextureCount() const { return pixelTextures.size(); }

  private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int64_t lastUsedFrame = 0;
    };

    // A streaming texture per run-time picture, uploaded when its revision moved on.
    struct PixelTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t revision = 0;
        int64_t lastUsedFrame = 0;
    };

    struct ImageTexture {
        SDL_Texture* texture = nullptr;  // nullptr: no image file, or it cannot be decoded
        int width = 0;                   // texture pixels
        int height = 0;
        bool isShrunk = false;  // kept smaller than its file
        int64_t lastUsedFrame = 0;
    };

    // The picture for a draw of drawWidth x drawHeight pixels; a shrunk picture is decoded again
    // when it is drawn clearly bigger (a larger window).
    SDL_Texture* Image(std::string_view spritePath, float drawWidth, float drawHeight);
    bool Decode(const std::string& spritePath, float drawWidth, float drawHeight, ImageTexture& entry);
    void ReleaseBigPicturesNotDrawnThisFrame();
    const TextTexture* Text(const std::string& line, int fontSize, const Color& color);
    // A filled rectangle turned counter-clockwise about pivot (0..1 within it).
    void FillTurnedRect(const Rect& dest, const Color& color, float rotation, Vector2 pivot);
    void DrawPlaceholder(std::string_view spritePath, const Rect& dest, const Color& tint, float rotation,
                         Vector2 pivot);

    SDL_Renderer* renderer = nullptr;
    // SDL's software renderer cuts fractional positions off; drawing there rounds them first so
    // shapes that meet or reach the screen's edge leave no gap.
    bool isSoftware = false;
    int width = 0;
    int height = 0;
    int64_t frame = 0;
    std::unordered_map<std::string, ImageTexture> images;
    std::unordered_map<std::string, bool> imageFiles;  // HasImage: a file exists, without decoding it
    std::unordered_map<std::string, TextTexture> texts;
    std::unordered_map<uint64_t, PixelTexture> pixelTextures;
};

}  // namespace engine
