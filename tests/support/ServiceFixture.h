// For tests that make game services by hand (std::make_unique, no scene builder): their objects go
// into a scene's game-service table, as the builder's go, so X::Instance() finds them. Without a
// running scene it makes one of its own, the running scene while it lives.
#pragma once

#include <memory>

#include "engine/core/Scene.h"

class ServiceFixture {
  public:
    ServiceFixture() : scene(engine::Scene::Current()) {
        if (!scene) {
            own = std::make_unique<engine::Scene>();
            scene = own.get();
        }
    }
    ServiceFixture(const ServiceFixture&) = delete;
    ServiceFixture& operator=(const ServiceFixture&) = delete;

    engine::Scene& GetScene() const { return *scene; }

    // Under its own class.
    template <class T>
    T* Put(T* service) {
        return PutAs<T>(service);
    }
    template <class T>
    T* Put(const std::unique_ptr<T>& service) {
        return PutAs<T>(service.get());
    }
    // Under Key, the port or base it is found as.
    template <class Key, class T>
    T* PutAs(T* service) {
        scene->GameServices().Put<Key>(service);
        return service;
    }

  private:
    std::unique_ptr<engine::Scene> own;
    engine::Scene* scene;
};
