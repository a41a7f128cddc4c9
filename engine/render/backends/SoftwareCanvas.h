// Drawing straight into 32-bit ARGB pixels for the software backend: rectangles, pictures kept at the
// size they are drawn, and triangle layers, blended as SDL's software renderer blends (source over).
// Draws are collected and done at Flush band by band, each band of rows taking every draw while it
// stays in the cache, so the screen goes through memory once instead of once per layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/backends/TriangleLayer.h"

namespace engine {

class CanvasPicture;

class SoftwareCanvas {
  public:
    void SetTarget(uint32_t* pixels, int pitchPixels, int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }

    // Drawing stays inside the clip; an empty rectangle draws nothing.
    void SetClip(const CanvasRect& rect);
    void ClearClip();
    const CanvasRect& Clip() const { return clip; }

    // The clear is left out where an opaque picture (the map) covers the screen anyway.
    void Clear(const Color& color);
    void FillRect(const CanvasRect& rect, const Color& color);
    // The picture's top left at (x, y); tint multiplies its colour and alpha.
    void Draw(std::shared_ptr<const CanvasPicture> picture, int x, int y, const Color& tint);
    void Draw(std::shared_ptr<const TriangleLayer> layer);
    // Every draw so far written into the pixels, before others read or draw on them.
    void Flush();

  private:
    struct Command {
        enum class Kind { Fill, Picture, Layer } kind = Kind::Fill;
        CanvasRect clip;     // the clip it was drawn with
        CanvasRect bounds;   // what it can touch
        uint32_t color = 0;  // a fill's premultiplied colour
        int x = 0;
        int y = 0;
        Color tint;
        std::shared_ptr<const CanvasPicture> picture;
        std::shared_ptr<const TriangleLayer> layer;
    };
    static constexpr int kBandBytes = 256 * 1024;

    uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
    // Within clip, which Flush narrows to the band being drawn.
    void Fill(const CanvasRect& rect, uint32_t premultiplied);
    void Blit(const CanvasPicture& picture, int x, int y, const Color& tint, bool isFullClip);
    void Replay(const TriangleLayer& layer);
    void FillPlain(const CanvasRect& rect, uint32_t argb);
    void SettleBand();
    void ClearAround(const CanvasRect& kept);

    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0;
    int height = 0;
    CanvasRect clip;
    CanvasRect band;
    std::vector<Command> commands;
    bool isFrameClearPending = false;
    bool isClearPending = false;  // within the band being drawn
    uint32_t clearColor = 0;
};

}  // namespace engine
