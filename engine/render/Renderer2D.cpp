// World renderers join the scene's world drawing while enabled.
#include "engine/render/Renderer2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

void Renderer2D::SetSortingLayerName(std::string name) {
    sortingLayer = std::move(name);
    layerVersion = 0;
}

void Renderer2D::OnEnable() {
    gameObject()->scene()->Service<WorldRenderer>().Add(*this);
}

void Renderer2D::OnDisable() {
    gameObject()->scene()->Service<WorldRenderer>().Remove(*this);
}

}  // namespace engine
