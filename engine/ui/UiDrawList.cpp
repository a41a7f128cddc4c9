// Playing draw commands; triangles share one vertex pool so a frame allocates little.
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine {

// Records drawing calls as commands and replays them on a Graphics in the order they were made.
// Triangle commands hold an index range into the shared vertex pool, and images with a path made
// on the fly view a string the list owns, so Clear empties commands, pool and strings together.
// Clips are intersected while recording, so Play sets finished rectangles and needs no stack of
// its own.
void UiDrawList::Clear() {
    commands.clear();
    vertices.clear();
    clips.clear();
    ownedStrings.clear();
}

void UiDrawList::FillRect(const Rect& rect, const Color& color) {
    if (color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    Command c;
    c.kind = Kind::FillRect;
    c.rect = rect;
    c.color = color;
    commands.push_back(c);
}

void UiDrawList::FillQuad(const Vector2 (&p)[4], const Color& color) {
    if (color.a <= 0.0f) return;
    Command c;
    c.kind = Kind::Triangles;
    c.firstVertex = static_cast<int>(vertices.size());
    c.vertexCount = 6;
    // Splits the quad along the diagonal from corner 0 to corner 2, into triangles 0-1-2 and
    // 0-2-3, so the corners must come in order around the outline.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back({p[i], color});
    commands.push_back(c);
}

void UiDrawList::FillTriangles(const std::vector<Vertex>& v) {
    if (v.size() < 3) return;
    Command c;
    c.kind = Kind::Triangles;
    c.firstVertex = static_cast<int>(vertices.size());
    // Integer division drops an incomplete last triangle: 8 vertices give 8 / 3 * 3 = 6.
    c.vertexCount = static_cast<int>(v.size() / 3 * 3);
    vertices.insert(vertices.end(), v.begin(), v.begin() + c.vertexCount);
    commands.push_back(c);
}

void UiDrawList::DrawImage(std::string_view spritePath, const Rect& rect, const Color& tint, bool isFlipX,
                           bool isFlipY, float rotation, Vector2 pivot) {
    if (tint.a <= 0.0f) return;
    Command c;
    c.kind = Kind::Image;
    c.text = spritePath;
    c.rect = rect;
    c.color = tint;
    c.isFlipX = isFlipX;
    c.isFlipY = isFlipY;
    c.rotation = rotation;
    c.pivot = pivot;
    commands.push_back(c);
}

void UiDrawList::DrawImageCopy(std::string spritePath, const Rect& rect, const Color& tint, bool isFlipX,
                               bool isFlipY, float rotation, Vector2 pivot) {
    // The string must be in the deque before DrawImage runs, because the command keeps only a view
    // of it. Later pushes at the end leave earlier strings in place, so those views stay valid.
    ownedStrings.push_back(std::move(spritePath));
    DrawImage(ownedStrings.back(), rect, tint, isFlipX, isFlipY, rotation, pivot);
}

void UiDrawList::DrawPixels(const PixelImage& image, const Rect& rect, const Color& tint) {
    if (tint.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    Command c;
    c.kind = Kind::Pixels;
    c.pixels = &image;
    c.rect = rect;
    c.color = tint;
    commands.push_back(c);
}

void UiDrawList::DrawText(std::string_view utf8, int fontSize, const Color& color, const Rect& rect) {
    if (utf8.empty() || color.a <= 0.0f || fontSize <= 0) return;
    Command c;
    c.kind = Kind::Text;
    c.text = utf8;
    c.fontSize = fontSize;
    c.color = color;
    c.rect = rect;
    commands.push_back(c);
}

void UiDrawList::PushClip(const Rect& rect) {
    Rect r = rect;
    if (!clips.empty()) {
        const Rect& o = clips.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.XMax(), o.XMax()), y1 = std::min(r.YMax(), o.YMax());
        // Overlap with the enclosing clip, which already includes the ones outside it. An x range
        // of 80 to 150 inside 0 to 100 leaves x 80, width 20; ranges that don't meet give width 0
        // instead of a negative one.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips.push_back(r);
    Command c;
    c.kind = Kind::SetClip;
    c.rect = r;
    commands.push_back(c);
}

void UiDrawList::PopClip() {
    // A pop without a matching push records nothing.
    if (clips.empty()) return;
    clips.pop_back();
    Command c;
    if (clips.empty()) {
        c.kind = Kind::ClearClip;
    } else {
        // Back to the enclosing clip, whose stored rectangle is already cut by its own parents.
        c.kind = Kind::SetClip;
        c.rect = clips.back();
    }
    commands.push_back(c);
}

void UiDrawList::Play(Graphics& g) const {
    std::vector<Vertex> batch;
    for (const Command& c : commands) {
        switch (c.kind) {
            case Kind::FillRect:
                g.FillRect(c.rect, c.color);
                break;
            case Kind::Triangles:
                // The batch vector lives outside the loop, so its storage is reused from one
                // triangle command to the next.
                batch.assign(vertices.begin() + c.firstVertex,
                             vertices.begin() + c.firstVertex + c.vertexCount);
                g.FillTriangles(batch);
                break;
            case Kind::Image:
                g.DrawImage(c.text, c.rect, c.color, c.isFlipX, c.isFlipY, c.rotation, c.pivot);
                break;
            case Kind::Pixels:
                g.DrawPixels(*c.pixels, c.rect, c.color);
                break;
            case Kind::Text:
                g.DrawText(c.text, c.fontSize, c.color, c.rect, TextAlign::UpperLeft);
                break;
            case Kind::SetClip:
                g.SetClip(c.rect);
                break;
            case Kind::ClearClip:
                g.ClearClip();
                break;
        }
    }
    // Leaves no clip on the Graphics even when a push was never popped.
    g.ClearClip();
}

}  // namespace engine
