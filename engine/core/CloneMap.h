// Originals to copies while a template tree is cloned, so references inside the tree follow the copy.
#pragma once

#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
  public:
    void Add(const Object* original, Object* copy) { copies[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = copies.find(original);
        return it == copies.end() ? nullptr : it->second;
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
    std::unordered_map<const Object*, Object*> copies;
};

}  // namespace engine
