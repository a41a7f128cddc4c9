// Text floating in the world at its object's position (names, numbers over roles).
#pragma once

#include <string>

#include "engine/render/Renderer2D.h"

namespace engine {

class WorldText : public ComponentOf<WorldText, Renderer2D> {
  public:
    std::string text;
    // Pixels at 100 pixels per world unit; scaled with the camera.
    int fontSize = 36;
    Color color = Color::White();
    TextAlign alignment = TextAlign::MiddleCenter;
    // Box the text is laid out in, world units; a text too long for it is drawn smaller.
    Vector2 size{4.0f, 1.0f};

    void Draw(Graphics& graphics, const Camera& camera) override;
};

}  // namespace engine
