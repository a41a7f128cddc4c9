// World render pass.
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/ServiceLocator.h"

namespace engine {

WorldRenderer* WorldRenderer::Get(Scene* scene) {
    return FindOrCreateService<WorldRenderer>(scene, "[WorldRenderer]");
}

WorldRenderer::~WorldRenderer() {
    if (passId >= 0 && Application::Current()) Application::Current()->RemoveRenderPass(passId);
}

void WorldRenderer::Awake() {
    Application* app = Application::Current();
    if (app && &app->GetScene() == gameObject()->scene()) {
        passId = app->AddRenderPass(0, [this](Graphics& g) {
            if (Camera* camera = Camera::Main(gameObject()->scene())) DrawWorld(g, *camera);
        });
    }
}

void WorldRenderer::OnDestroy() {
    if (passId >= 0 && Application::Current()) Application::Current()->RemoveRenderPass(passId);
    passId = -1;
}

void WorldRenderer::SetSortingLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    sortingLayers = std::move(names);
}

int WorldRenderer::SortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers.size(); ++i) {
        if (sortingLayers[i] == name) return int(i);
    }
    for (size_t i = 0; i < sortingLayers.size(); ++i) {
        if (sortingLayers[i] == "Default") return int(i);
    }
    return 0;
}

void WorldRenderer::Add(Renderer2D& renderer) {
    if (std::find(renderers.begin(), renderers.end(), &renderer) == renderers.end())
        renderers.push_back(&renderer);
}

void WorldRenderer::Remove(Renderer2D& renderer) {
    std::erase(renderers, &renderer);
}

std::vector<Renderer2D*> WorldRenderer::DrawOrder() const {
    std::vector<Renderer2D*> order;
    for (Renderer2D* r : renderers) {
        if (r->isActiveAndEnabled()) order.push_back(r);
    }
    std::stable_sort(order.begin(), order.end(), [this](Renderer2D* a, Renderer2D* b) {
        int la = SortingLayerIndex(a->sortingLayerName);
        int lb = SortingLayerIndex(b->sortingLayerName);
        return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
    });
    return order;
}

void WorldRenderer::DrawWorld(Graphics& graphics, const Camera& camera) {
    for (Renderer2D* r : DrawOrder()) {
        Guarded("draw", r->DebugName(), [&] { r->Draw(graphics, camera); });
    }
}

}  // namespace engine
