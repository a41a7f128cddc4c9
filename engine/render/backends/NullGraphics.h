// Graphics that draws nothing: the null backend keeps a screen size so layout runs unchanged.
#pragma once

#include "engine/render/Graphics.h"

namespace engine {

// Takes drawing and clip calls with empty bodies, while the size from the constructor or SetSize
// is what Width and Height report to layout code. HasImage is the one query that does real work,
// asking Resources whether the path leads to a file.
class NullGraphics : public Graphics {
  public:
    NullGraphics(int w, int h) : width(w), height(h) {}
    // Both values are stored as given, without a lower bound, so a zero or negative size reaches
    // callers of Width and Height unchanged.
    void SetSize(int w, int h) {
        width = w;
        height = h;
    }

    int Width() const override { return width; }
    int Height() const override { return height; }
    void SetClip(const Rect&) override {}
    void ClearClip() override {}
    void Clear(const Color&) override {}
    void FillRect(const Rect&, const Color&) override {}
    void DrawRect(const Rect&, const Color&, float = 1.0f) override {}
    void DrawLine(Vector2, Vector2, const Color&, float = 1.0f) override {}
    void FillTriangles(const std::vector<Vertex>&) override {}
    void DrawImage(std::string_view, const Rect&, const Color& = Color::White(), bool = false, bool = false,
                   float = 0.0f, Vector2 = {0.5f, 0.5f}) override {}
    void DrawText(std::string_view, int, const Color&, const Rect&,
                  TextAlign = TextAlign::UpperLeft) override {}
    bool HasImage(std::string_view spritePath) override;

  private:
    int width = 0;
    int height = 0;
};

}  // namespace engine
