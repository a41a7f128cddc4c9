// Base of the scene services: the component that woke last is the one reachable instance of its class.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// T derives as `class X : public engine::ComponentOf<X, SceneSingleton<X>>`. A T that overrides
// Awake must call SceneSingleton<T>::Awake() first.
template <class T>
class SceneSingleton : public engine::Component {
  public:
    // Nothing before a T has woken, and nothing once that T is destroyed: a dead service is never
    // handed out.
    static T* Instance() { return instance.Get(); }

    void Awake() override { instance = engine::Ref<T>(static_cast<T*>(this)); }

  private:
    static inline engine::Ref<T> instance;
};
