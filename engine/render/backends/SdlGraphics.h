// Graphics on an SDL_Renderer (window or software surface), with caches for images and rendered texts.
// Pictures are decoded when first drawn on screen, big ones kept at the size they are drawn at, and
// released when no frame has drawn them for a while. With a software renderer the drawing goes
// straight into a pixel canvas: pictures are kept at each size they are drawn at and copied without
// scaling, and triangles that did not change since the last frame (the fog) replay their runs; only
// turned pictures, thin lines and video frames go through SDL's own drawing. Any other renderer (a
// graphics card) draws from an atlas of few textures, consecutive copies going out as one call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/backends/CanvasPicture.h"
#include "engine/render/backends/SoftwareCanvas.h"
#include "engine/render/backends/TextureAtlas.h"
#include "engine/render/backends/TriangleLayer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlGraphics : public Graphics {
  public:
    // target: the surface a software renderer draws into, when the caller owns it (offscreen); a
    // software renderer of a window draws into a canvas of its own, shown by Flush. isAtlasDrawing:
    // a software renderer draws from the atlas as a graphics card does (that path checked without one).
    SdlGraphics(SDL_Renderer* renderer, int width, int height, SDL_Surface* target = nullptr,
                bool isAtlasDrawing = false);
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    // Writes the pixels as an opaque PNG: blending leaves the surface's alpha below 255 in places,
    // and a screenshot is what the screen shows.
    static bool SaveOpaquePng(SDL_Surface* surface, const std::string& path, std::string& error);

    void SetSize(int width, int height);
    // Everything drawn so far reaches the renderer's output (before a present or a read-back).
    void Flush();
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
    // Drawn sizes of pictures kept for the software canvas, all pictures together.
    size_t CachedSizeCount() const;
    // Triangle layers kept from the last frames (software drawing).
    size_t CachedLayerCount() const { return layers.size(); }
    bool IsDrawingInCanvas() const { return isSoftware && canvasSurface != nullptr; }
    // The atlas pictures are drawn from when not drawing in the canvas; null before the first.
    const TextureAtlas* Atlas() const { return atlas.get(); }

  private:
    struct TextTexture {
        AtlasPicture shown;                            // drawing from the atlas
        std::shared_ptr<const CanvasPicture> picture;  // software drawing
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

    // The picture at one drawn size and mirroring, for the software canvas.
    struct SizedPicture {
        int width = 0;
        int height = 0;
        bool isFlipX = false;
        bool isFlipY = false;
        int64_t lastUsedFrame = 0;
        std::shared_ptr<const CanvasPicture> picture;
    };

    struct ImageTexture {
        SDL_Texture* texture = nullptr;  // software drawing: the decoded picture, made when turned
        AtlasPicture shown;              // drawing from the atlas
        SDL_Surface* surface = nullptr;  // software drawing: the decoded picture, sampled to each size
        int width = 0;                   // pixels kept
        int height = 0;
        bool isShrunk = false;  // kept smaller than its file
        int64_t lastUsedFrame = 0;
        std::vector<SizedPicture> sizes;
        bool IsLoaded() const { return texture || surface || shown.IsValid() || !sizes.empty(); }
    };

    // The picture for a draw of drawWidth x drawHeight pixels; a shrunk picture is decoded again
    // when it is drawn clearly bigger (a larger window).
    ImageTexture* Image(std::string_view spritePath, float drawWidth, float drawHeight);
    bool Decode(const std::string& spritePath, float drawWidth, float drawHeight, ImageTexture& entry);
    void Release(ImageTexture& entry);
    void Release(TextTexture& entry);
    // The atlas, made at first use; null while the canvas draws.
    TextureAtlas* DrawingAtlas();
    // Copies gathered from the atlas go out before the renderer draws anything else.
    void BeforeRendererDraw() {
        if (atlas) atlas->FlushCopies();
    }
    // Software drawing: the picture at that size, sampled from the decoded one when first asked.
    std::shared_ptr<const CanvasPicture> Sized(const std::string& spritePath, ImageTexture& entry, int w,
                                               int h, bool isFlipX, bool isFlipY);
    // Software drawing: the texture for a turned draw, made from the decoded picture.
    SDL_Texture* TurnedTexture(const std::string& spritePath, ImageTexture& entry, float drawWidth,
                               float drawHeight);
    // Between SDL's drawing and the canvas's, whichever drew last has its work flushed first.
    void BeforeSdlDraw() {
        canvas.Flush();
        isSdlPending = true;
    }
    void BeforeCanvasDraw();
    void MakeCanvas(int w, int h);
    void ReleaseCanvas();
    void FillCanvasTriangles(const std::vector<Vertex>& vertices);
    void ReleaseBigPicturesNotDrawnThisFrame();
    const TextTexture* Text(const std::string& line, int fontSize, const Color& color);
    // A filled rectangle turned counter-clockwise about pivot (0..1 within it).
    void FillTurnedRect(const Rect& dest, const Color& color, float rotation, Vector2 pivot);
    void DrawPlaceholder(std::string_view spritePath, const Rect& dest, const Color& tint, float rotation,
                         Vector2 pivot);

    SDL_Renderer* renderer = nullptr;  // what draws: the given renderer, or the canvas's own
    // Software drawing into a canvas of our own (a window): the window's renderer shows it.
    SDL_Renderer* presentRenderer = nullptr;
    SDL_Texture* presentTexture = nullptr;
    SDL_Renderer* canvasRenderer = nullptr;  // owned, draws into canvasSurface
    bool isCanvasOwned = false;
    bool isAtlasForced = false;
    std::unique_ptr<TextureAtlas> atlas;
    SDL_Surface* canvasSurface = nullptr;
    SoftwareCanvas canvas;
    bool isSdlPending = false;
    // Triangle layers by a hash of their vertices, each checked against its vertices before use.
    std::unordered_map<uint64_t, std::shared_ptr<TriangleLayer>> layers;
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
