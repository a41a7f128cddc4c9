// The scene's world drawing: named sorting layers and one render pass that draws every enabled
// world renderer through the main camera, by layer, then order, then the order they were enabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"

namespace engine {

class Renderer2D;
class Camera;

class WorldRenderer : public ComponentOf<WorldRenderer> {
  public:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer& other)
        : ComponentOf<WorldRenderer>(other), sortingLayers(other.sortingLayers) {}
    ~WorldRenderer() override;

    static WorldRenderer* Get(Scene* scene = Scene::Current());

    // Back to front. An unknown layer name sorts as "Default".
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& SortingLayers() const { return sortingLayers; }
    int SortingLayerIndex(std::string_view name) const;

    void Add(Renderer2D& renderer);
    void Remove(Renderer2D& renderer);
    // Renderers in drawing order (for tests and tools).
    std::vector<Renderer2D*> DrawOrder() const;
    void DrawWorld(Graphics& graphics, const Camera& camera);

    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<std::string> sortingLayers{"Default"};
    std::vector<Renderer2D*> renderers;
    int passId = -1;
};

}  // namespace engine
