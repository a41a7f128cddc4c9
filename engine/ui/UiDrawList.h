// The draw commands of one frame of UI, built from the trees and then played on Graphics. Text
// commands point into the texts' own caches, so a list is played in the frame it was built.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/PixelImage.h"

namespace engine {

class UiDrawList {
  public:
    enum class Kind { FillRect, Triangles, Image, Pixels, Text, SetClip, ClearClip };
    struct Command {
        Kind kind = Kind::FillRect;
        Rect rect;
        Color color;
        std::string_view text;  // sprite path or UTF-8 text
        int fontSize = 0;
        int firstVertex = 0;
        int vertexCount = 0;
        float rotation = 0.0f;
        Vector2 pivot{0.5f, 0.5f};
        bool isFlipX = false;
        bool isFlipY = false;
        const PixelImage* pixels = nullptr;
    };

    void Clear();
    void FillRect(const Rect& rect, const Color& color);
    // A quad given by its corners in order.
    void FillQuad(const Vector2 (&corners)[4], const Color& color);
    void FillTriangles(const std::vector<Vertex>& vertices);
    void DrawImage(std::string_view spritePath, const Rect& rect, const Color& tint, bool isFlipX,
                   bool isFlipY, float rotation, Vector2 pivot);
    // The same with a path made on the fly; the list keeps the copy.
    void DrawImageCopy(std::string spritePath, const Rect& rect, const Color& tint, bool isFlipX,
                       bool isFlipY, float rotation, Vector2 pivot);
    // A run-time picture; it must live until the list is played (the frame it was built in).
    void DrawPixels(const PixelImage& image, const Rect& rect, const Color& tint);
    void DrawText(std::string_view utf8, int fontSize, const Color& color, const Rect& rect);
    // Clips nest: a pushed clip is cut by the ones around it.
    void PushClip(const Rect& rect);
    void PopClip();
    const Rect* CurrentClip() const { return clips.empty() ? nullptr : &clips.back(); }

    const std::vector<Command>& Commands() const { return commands; }
    void Play(Graphics& graphics) const;

  private:
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<Rect> clips;
    std::deque<std::string> ownedStrings;  // a deque keeps their addresses
};

}  // namespace engine
