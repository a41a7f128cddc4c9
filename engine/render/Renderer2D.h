// Base of everything drawn in the world: a sorting layer by name and an order within it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/OrderedSlots.h"
#include "engine/render/Graphics.h"

namespace engine {

class Camera;
class WorldRenderer;

class Renderer2D : public Component {
  public:
    Renderer2D() = default;
    Renderer2D(const Renderer2D& other)
        : Component(other), sortingOrder(other.sortingOrder), sortingLayer(other.sortingLayer) {}

    int sortingOrder = 0;

    // The layer's index is looked up once per change of name or of the scene's layer list.
    void SetSortingLayerName(std::string name);
    const std::string& SortingLayerName() const { return sortingLayer; }

    virtual void Draw(Graphics& graphics, const Camera& camera) = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class WorldRenderer;

    std::string sortingLayer = "Default";
    SlotIndex worldSlot;
    int layerIndex = 0;
    uint32_t layerVersion = 0;  // 0: not resolved yet
    uint64_t enableSerial = 0;  // ties within a layer and order draw in the order they were enabled
};

}  // namespace engine
