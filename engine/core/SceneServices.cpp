// The scene's engine services, made in ServiceSlot order and ended in reverse. Kept apart from
// Scene.cpp so the rest of the scene needs none of the services' headers.
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/nav/PathService.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

template <class T>
void Make(Scene& scene, std::array<std::unique_ptr<SceneService>, kServiceCount>& slots,
          std::vector<std::string>& order, const char* name) {
    slots[static_cast<size_t>(T::kSlot)] = std::make_unique<T>(scene);
    order.push_back(name);
}

}  // namespace

void Scene::CreateServices() {
    serviceOrder.clear();
    Make<Physics2D>(*this, services, serviceOrder, "Physics2D");
    Make<PathService>(*this, services, serviceOrder, "PathService");
    Make<AnimationSystem>(*this, services, serviceOrder, "AnimationSystem");
    Make<AudioSystem>(*this, services, serviceOrder, "AudioSystem");
    Make<WorldRenderer>(*this, services, serviceOrder, "WorldRenderer");
    Make<UiSystem>(*this, services, serviceOrder, "UiSystem");
    Make<HttpClient>(*this, services, serviceOrder, "HttpClient");
}

void Scene::DestroyServices() {
    for (auto it = services.rbegin(); it != services.rend(); ++it) it->reset();
}

}  // namespace engine
