// How a scene builder makes a game service: added to its holder and put into the scene's
// game-service table before it wakes, so the table's order is the order the builder made them in.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Key is the type the service is found under: the class itself, or the port it answers
// (GameDataStorage is found as SavedInventory).
template <class T, class Key = T, class... Args>
T* AddService(engine::GameObject& holder, Args&&... args) {
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = service.get();
    holder.scene()->GameServices().Put<Key>(raw);
    holder.AttachComponent(std::move(service));
    return raw;
}
