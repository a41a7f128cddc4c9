// A sprite in the world: image path under assets/, tint, flips and size in world units, centred
// on its object (a missing image draws as a labelled placeholder).
#pragma once

#include <string>

#include "engine/render/Renderer2D.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer2D> {
  public:
    std::string spritePath;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // World units before the object's scale.
    Vector2 size{1.0f, 1.0f};
    // 0..1 within the sprite; (0.5, 0.5) is the centre.
    Vector2 pivot{0.5f, 0.5f};

    void Draw(Graphics& graphics, const Camera& camera) override;
};

}  // namespace engine
