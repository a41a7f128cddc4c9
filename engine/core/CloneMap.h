// Originals to copies while a template tree is cloned, so references inside the tree follow the copy.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
  public:
    // Pairs are only appended while the tree is copied and looked up afterwards, so a flat list
    // sorted on the first lookup beats a hash table (no node per entry; most trees never look up).
    void Add(const Object* original, Object* copy) {
        copies.emplace_back(original, copy);
        isSorted = false;
    }
    Object* Find(const Object* original) const {
        if (!isSorted) {
            std::sort(copies.begin(), copies.end());
            isSorted = true;
        }
        auto it = std::lower_bound(copies.begin(), copies.end(), original,
                                   [](const Entry& e, const Object* key) { return e.first < key; });
        return it != copies.end() && it->first == original ? it->second : nullptr;
    }
    void Clear() {
        copies.clear();
        isSorted = true;
    }
    // A reference into the copied tree becomes one to the copy; any other reference stays.
    template <class T>
    Ref<T> Map(const Ref<T>& reference) const {
        if (Object* copy = Find(static_cast<const Object*>(reference.Get())))
            return Ref<T>(static_cast<T*>(copy));
        return reference;
    }
    template <class T>
    T* Map(T* pointer) const {
        if (Object* copy = Find(static_cast<const Object*>(pointer))) return static_cast<T*>(copy);
        return pointer;
    }

  private:
    using Entry = std::pair<const Object*, Object*>;
    mutable std::vector<Entry> copies;
    mutable bool isSorted = true;
};

}  // namespace engine
