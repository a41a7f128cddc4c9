// World text drawing.
#include "engine/render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"

namespace engine {

void WorldText::Draw(Graphics& graphics, const Camera& camera) {
    if (text.empty()) return;
    float ppu = camera.PixelsPerUnit();
    Vector3 scale = transform()->lossyScale();
    Vector3 at = camera.WorldToScreenPoint(transform()->position());
    float w = std::abs(size.x * scale.x) * ppu;
    float h = std::abs(size.y * scale.y) * ppu;
    int pixels =
        std::max(Font::kMinReadableSize, int(std::lround(fontSize * ppu / 100.0f * std::abs(scale.y))));
    // Kept inside its box so it never runs over the figure it is placed beside.
    pixels = Font::FitSize(text, pixels, {w, h});
    if (pixels > 0)
        graphics.DrawText(text, pixels, color, {at.x - w * 0.5f, at.y - h * 0.5f, w, h}, alignment);
}

}  // namespace engine
