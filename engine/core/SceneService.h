// Base of the engine services a scene owns (physics, paths, animation, audio, world drawing, UI, HTTP).
// The scene makes them in the order of ServiceSlot and ends them in reverse; Scene::Service<T>() is
// one array read, so components reach their service from any callback at no search cost.
#pragma once

#include <cstddef>

#include "engine/core/Object.h"

namespace engine {

class Scene;

// Creation order: a service may use the ones above it from its constructor.
enum class ServiceSlot {
    Physics2D,
    PathService,
    AnimationSystem,
    AudioSystem,
    WorldRenderer,
    UiSystem,
    HttpClient,
    Count
};

inline constexpr size_t kServiceCount = static_cast<size_t>(ServiceSlot::Count);

class SceneService : public Object {
  public:
    explicit SceneService(Scene& owningScene) : owner(&owningScene) {}
    SceneService(const SceneService&) = delete;
    SceneService& operator=(const SceneService&) = delete;

    Scene& scene() const { return *owner; }

  private:
    Scene* owner;
};

}  // namespace engine
