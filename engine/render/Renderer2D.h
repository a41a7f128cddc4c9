// Base of everything drawn in the world: a sorting layer by name and an order within it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"

namespace engine {

class Camera;

class Renderer2D : public Component {
  public:
    Renderer2D() = default;
    Renderer2D(const Renderer2D& other)
        : Component(other), sortingLayerName(other.sortingLayerName), sortingOrder(other.sortingOrder) {}

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    virtual void Draw(Graphics& graphics, const Camera& camera) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
