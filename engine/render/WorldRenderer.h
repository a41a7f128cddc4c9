// The scene's world drawing: named sorting layers, the cameras, and the world pass that draws every
// enabled world renderer through the main camera, by layer, then order, then the order they were enabled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedSlots.h"
#include "engine/core/SceneService.h"
#include "engine/render/Graphics.h"

namespace engine {

class Renderer2D;
class Camera;

class WorldRenderer : public SceneService {
  public:
    static constexpr ServiceSlot kSlot = ServiceSlot::WorldRenderer;

    explicit WorldRenderer(Scene& scene) : SceneService(scene) {}
    ~WorldRenderer() override;

    // Back to front. A renderer naming a layer not in the list logs an error once and draws in "Default".
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& SortingLayers() const { return sortingLayers; }
    // -1 when the name is not a layer.
    int SortingLayerIndex(std::string_view name) const;

    void Add(Renderer2D& renderer);
    void Remove(Renderer2D& renderer);
    // Renderers in drawing order (for tests and tools).
    std::vector<Renderer2D*> DrawOrder();
    void DrawWorld(Graphics& graphics, const Camera& camera);
    // Through the main camera, when there is one.
    void Draw(Graphics& graphics);

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // Enabled cameras in the order they were enabled.
    std::vector<Camera*> Cameras() const { return cameras.Snapshot(); }

  private:
    int LayerIndexOf(Renderer2D& renderer);

    std::vector<std::string> sortingLayers{"Default"};
    uint32_t layersVersion = 1;
    OrderedSlots<Renderer2D> renderers;
    OrderedSlots<Camera> cameras;
    uint64_t nextEnableSerial = 1;
};

}  // namespace engine
