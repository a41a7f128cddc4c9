// World text drawing.
#include "engine/render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void WorldText::Draw(Graphics& graphics, const Camera& camera) {
    if (text.empty()) return;
    float ppu = camera.PixelsPerUnit();
    Vector3 scale = transform()->lossyScale();
    Vector3 at = camera.WorldToScreenPoint(transform()->position());
    float w = std::abs(size.x * scale.x) * ppu;
    float h = std::abs(size.y * scale.y) * ppu;
    int pixels = std::max(6, int(std::lround(fontSize * ppu / 100.0f * std::abs(scale.y))));
    graphics.DrawText(text, pixels, color, {at.x - w * 0.5f, at.y - h * 0.5f, w, h}, alignment);
}

}  // namespace engine
