// Sprite drawing through the camera.
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

// Works out a sprite's screen rectangle from its object's position, scale and pivot, and passes it
// to Graphics with the tint, flips and rotation.
void SpriteRenderer::Draw(Graphics& graphics, const Camera& camera) {
    if (spritePath.empty() && color.a <= 0.0f) return;
    const Transform* t = transform();
    Vector3 scale = t->lossyScale();
    float ppu = camera.PixelsPerUnit();
    float w = std::abs(size.x * scale.x) * ppu;
    float h = std::abs(size.y * scale.y) * ppu;
    Vector3 at = camera.WorldToScreenPoint(t->position());
    // Screen y grows downwards, so the pivot's y flips.
    Rect dest{at.x - pivot.x * w, at.y - (1.0f - pivot.y) * h, w, h};
    // The size above uses absolute scale, so a negative scale becomes a flip here and cancels one
    // already set: flipX with scale.x -1 draws unflipped.
    bool isFlipX = flipX != (scale.x < 0.0f);
    bool isFlipY = flipY != (scale.y < 0.0f);
    graphics.DrawImage(spritePath, dest, color, isFlipX, isFlipY, t->rotation(), {pivot.x, 1.0f - pivot.y});
}

}  // namespace engine
