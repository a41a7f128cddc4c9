// The port or event list of type T in the game services of the scene an object lives in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// nullptr when the object is gone or nothing answers T in its scene.
template <class T>
T* FindPort(const engine::GameObject* from) {
    engine::Scene* scene = from ? from->scene() : nullptr;
    return scene ? scene->GameServices().Find<T>() : nullptr;
}

template <class T>
T* FindPort(const engine::Component& from) {
    return FindPort<T>(from.gameObject());
}
