// Base of the game services: each is found in the game-service table of the running scene, which the
// scene's builders fill in a fixed order (AddService) and tests fill with their own. A service made
// outside the table is not found: waking is not putting.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

// T derives as `class X : public engine::ComponentOf<X, SceneSingleton<X>>`.
template <class T>
class SceneSingleton : public engine::Component {
  public:
    // The T the running scene's table holds; nothing before one is put there, and nothing once it is
    // destroyed: a dead service is never handed out.
    static T* Instance() {
        engine::Scene* scene = engine::Scene::Current();
        return scene ? scene->GameServices().Find<T>() : nullptr;
    }
};
