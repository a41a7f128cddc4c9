// A remembered lookup (an object's rectangle, a parent's rectangle) that a copy does not take along:
// a template clone looks its own up again.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

template <class T>
struct UiLookupCache {
    UiLookupCache() = default;
    UiLookupCache(const UiLookupCache&) {}
    UiLookupCache& operator=(const UiLookupCache&) { return *this; }

    Ref<T> found;
    // What the lookup was made for (the parent Transform); a change makes it stale.
    const void* key = nullptr;
};

}  // namespace engine
