// World pass and the sorting-layer cache.
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/core/ExceptionBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"

namespace engine {

// Holds the scene's enabled renderers and cameras and runs the world pass. Draw finds the main
// camera and DrawWorld walks the list from DrawOrder, which collects the active renderers,
// refreshes their cached layer indices and sorts them. The cache is tied to layersVersion, so
// replacing the layer list makes the next pass look the names up again.
WorldRenderer::~WorldRenderer() {
    renderers.Clear();
    cameras.Clear();
}

void WorldRenderer::SetSortingLayers(std::vector<std::string> names) {
    // LayerIndexOf falls back to this layer, so it must exist; when missing it goes in at the back
    // of the drawing order.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    sortingLayers = std::move(names);
    ++layersVersion;
}

int WorldRenderer::SortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers.size(); ++i) {
        if (sortingLayers[i] == name) return int(i);
    }
    return -1;
}

int WorldRenderer::LayerIndexOf(Renderer2D& r) {
    // The list's version starts at 1 and a renderer's at 0, so the first call misses the cache.
    if (r.layerVersion == layersVersion) return r.layerIndex;
    int index = SortingLayerIndex(r.sortingLayer);
    if (index < 0) {
        Log::Error("Sorting layer '" + r.sortingLayer + "' of " + r.DebugName() +
                   " is not one of the scene's layers; it draws in Default");
        index = SortingLayerIndex("Default");
    }
    r.layerIndex = index;
    // Stored after a failed lookup too, so the error is not logged again on every pass.
    r.layerVersion = layersVersion;
    return index;
}

void WorldRenderer::Add(Renderer2D& renderer) {
    // A repeated add must not take a new serial, which would move the renderer behind its equals.
    if (renderer.worldSlot.IsIn()) return;
    renderer.enableSerial = nextEnableSerial++;
    renderers.Add(&renderer, renderer.worldSlot);
}

void WorldRenderer::Remove(Renderer2D& renderer) {
    renderers.Remove(renderer.worldSlot);
}

std::vector<Renderer2D*> WorldRenderer::DrawOrder() {
    std::vector<Renderer2D*> order;
    renderers.ForEach([&](Renderer2D& r) {
        if (r.isActiveAndEnabled()) {
            // Called for its side effect: the comparison below reads layerIndex directly.
            LayerIndexOf(r);
            order.push_back(&r);
        }
    });
    std::sort(order.begin(), order.end(), [](const Renderer2D* a, const Renderer2D* b) {
        if (a->layerIndex != b->layerIndex) return a->layerIndex < b->layerIndex;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Serials differ between renderers, so the order is fixed even though std::sort is not
        // stable.
        return a->enableSerial < b->enableSerial;
    });
    return order;
}

void WorldRenderer::DrawWorld(Graphics& graphics, const Camera& camera) {
    for (Renderer2D* r : DrawOrder()) {
        Guarded("draw", static_cast<const Component*>(r), [&] { r->Draw(graphics, camera); });
    }
}

void WorldRenderer::Draw(Graphics& graphics) {
    if (Camera* camera = Camera::Main(&scene())) DrawWorld(graphics, *camera);
}

void WorldRenderer::AddCamera(Camera& camera) {
    cameras.Add(&camera, camera.worldSlot);
}

void WorldRenderer::RemoveCamera(Camera& camera) {
    cameras.Remove(camera.worldSlot);
}

}  // namespace engine
