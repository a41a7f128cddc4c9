// The drawing interface shared by world drawing and the UI; the backends implement it.
// Screen pixels, origin at the top left, y grows downwards.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Color.h"

namespace engine {

class PixelImage;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Vertex {
    Vector2 position;
    Color color;
};

class Graphics {
  public:
    virtual ~Graphics() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void SetClip(const Rect& rect) = 0;
    virtual void ClearClip() = 0;

    virtual void Clear(const Color& color) = 0;
    virtual void FillRect(const Rect& rect, const Color& color) = 0;
    virtual void DrawRect(const Rect& rect, const Color& color, float thickness = 1.0f) = 0;
    virtual void DrawLine(Vector2 from, Vector2 to, const Color& color, float thickness = 1.0f) = 0;
    // Every three vertices make one triangle.
    virtual void FillTriangles(const std::vector<Vertex>& vertices) = 0;
    // spritePath is a resource path under assets/ (".png" is tried); a missing image draws as a
    // tinted placeholder with a short label, and an empty path as dest filled with the tint. rotation:
    // degrees counter-clockwise on screen, about pivot (0..1 within dest, 0.5/0.5 is the centre).
    virtual void DrawImage(std::string_view spritePath, const Rect& dest, const Color& tint = Color::White(),
                           bool isFlipX = false, bool isFlipY = false, float rotation = 0.0f,
                           Vector2 pivot = {0.5f, 0.5f}) = 0;
    // UTF-8 text; '\n' starts a new line; the block is aligned inside rect.
    virtual void DrawText(std::string_view utf8, int fontSize, const Color& color, const Rect& rect,
                          TextAlign align = TextAlign::UpperLeft) = 0;
    // Whether an image file exists for the sprite path (placeholders otherwise).
    virtual bool HasImage(std::string_view spritePath) = 0;
    // A picture made at run time (a video frame), stretched over dest. An empty one stands for a
    // picture that is missing, so it counts as a placeholder; backends that draw it show a dark box.
    virtual void DrawPixels(const PixelImage& image, const Rect& dest, const Color& tint = Color::White());

    // A label kept inside rect, centred: its size shrinks from maxSize until it fits, and it is left
    // out when it would be too small to read, so it never spills onto what lies beside it.
    void DrawLabel(std::string_view utf8, int maxSize, const Color& color, const Rect& rect);

    // Placeholders drawn (images missing, skeleton parts without art) since the last reset, so a
    // screenshot test can tell that every picture it showed had art.
    int PlaceholderCount() const { return placeholderCount; }
    void ResetPlaceholderCount() { placeholderCount = 0; }
    void CountPlaceholder() { ++placeholderCount; }

  private:
    int placeholderCount = 0;
};

}  // namespace engine
