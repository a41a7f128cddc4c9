// A remembered lookup (an object's rectangle, a parent's rectangle) that a copy does not take along:
// a template clone looks its own up again. It holds while the searched object's component list is
// unchanged; list versions are unique across all objects, so a new object at a freed one's address
// never matches.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
struct UiLookupCache {
    UiLookupCache() = default;
    UiLookupCache(const UiLookupCache&) {}
    UiLookupCache& operator=(const UiLookupCache&) { return *this; }

    bool Holds(const GameObject* searched) const {
        return searched && searched == object && version == searched->componentsVersion();
    }
    void Remember(const GameObject* searched, T* result) {
        object = searched;
        version = searched ? searched->componentsVersion() : 0;
        found = result;
    }

    T* found = nullptr;
    const GameObject* object = nullptr;
    uint64_t version = 0;
};

}  // namespace engine
