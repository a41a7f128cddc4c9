// World renderers join the scene's world drawing while enabled.
#include "engine/render/Renderer2D.h"

#include "engine/core/GameObject.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

void Renderer2D::OnEnable() {
    if (auto* world = WorldRenderer::Get(gameObject()->scene())) world->Add(*this);
}

void Renderer2D::OnDisable() {
    if (auto* world = gameObject()->scene()->FindObjectOfType<WorldRenderer>(true)) world->Remove(*this);
}

}  // namespace engine
