// Base of the game services. A service in the table (kIsInServiceTable) is found in the game-service
// table of the running scene, which its builder fills in a fixed order (AddService) and tests fill
// with their own; the others still register as they wake, until their group moves to the table.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// Specialised to true, before the class, by each service found in the table.
template <class T>
inline constexpr bool kIsInServiceTable = false;

// T derives as `class X : public engine::ComponentOf<X, SceneSingleton<X>>`. A T outside the table
// that overrides Awake must call SceneSingleton<T>::Awake() first.
template <class T>
class SceneSingleton : public engine::Component {
  public:
    // Nothing before a T is there, and nothing once it is destroyed: a dead service is never handed
    // out. In the table: the T the running scene's table holds; else the T that woke last.
    static T* Instance() {
        if constexpr (kIsInServiceTable<T>) {
            engine::Scene* scene = engine::Scene::Current();
            return scene ? scene->GameServices().Find<T>() : nullptr;
        } else {
            return instance.Get();
        }
    }

    void Awake() override {
        if constexpr (!kIsInServiceTable<T>) instance = engine::Ref<T>(static_cast<T*>(this));
    }

  private:
    static inline engine::Ref<T> instance;
};
