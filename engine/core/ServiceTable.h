// Objects found by their type: the scene keeps one for the game's services and the ports the game's
// layers answer for each other; the application keeps one for what outlives a scene.
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class ServiceTable {
  public:
    // Puts `service` under T, replacing what was there. A service that is an Object is handed out
    // only while it lives; `owner` gives the life of one that is not (a port a component answers).
    template <class T>
    void Put(T* service, const Object* owner = nullptr) {
        Entry entry;
        entry.pointer = const_cast<std::remove_const_t<T>*>(service);
        if constexpr (std::is_base_of_v<Object, T>) {
            if (!owner) owner = service;
        }
        if (owner) entry.life = owner->Life();
        entries[std::type_index(typeid(T))] = std::move(entry);
    }

    // Keeps `service` for as long as the table lives, under T.
    template <class T>
    T* Own(std::unique_ptr<T> service) {
        T* raw = service.get();
        Entry entry;
        entry.pointer = raw;
        entry.owned = std::shared_ptr<void>(std::move(service));
        entries[std::type_index(typeid(T))] = std::move(entry);
        return raw;
    }

    // The living service under T, or nullptr.
    template <class T>
    T* Find() const {
        auto it = entries.find(std::type_index(typeid(T)));
        if (it == entries.end()) return nullptr;
        const Entry& entry = it->second;
        if (entry.life && !entry.life->isAlive) return nullptr;
        return static_cast<T*>(entry.pointer);
    }

    // Takes T out, but only while it is still `service` (a later one put in its place stays).
    template <class T>
    void Remove(const T* service) {
        auto it = entries.find(std::type_index(typeid(T)));
        if (it != entries.end() && it->second.pointer == service) entries.erase(it);
    }

    void Clear() { entries.clear(); }

  private:
    struct Entry {
        void* pointer = nullptr;
        std::shared_ptr<ObjectLife> life;
        std::shared_ptr<void> owned;
    };
    std::unordered_map<std::type_index, Entry> entries;
};

}  // namespace engine
