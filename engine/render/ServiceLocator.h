// Finds the scene's one instance of an engine service component, creating it on a root object of its
// own on first use, so scenes need not place physics, path, animation, audio or drawing services.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T>
T* FindOrCreateService(Scene* scene, const char* objectName) {
    if (!scene) return nullptr;
    if (T* found = scene->FindObjectOfType<T>(true)) return found;
    GameObject* holder = scene->CreateObject(objectName);
    return holder->AddComponent<T>();
}

}  // namespace engine
