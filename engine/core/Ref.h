// Weak handle to an object or component that may be destroyed: check IsAlive() before use.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : pointer(target), life(target ? ObjectOf(target)->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : pointer(other.Get()), life(other.IsAlive() ? other.LifeToken() : nullptr) {}

    bool IsAlive() const { return pointer != nullptr && life && life->isAlive; }
    explicit operator bool() const { return IsAlive(); }
    // nullptr once the target is gone.
    T* Get() const { return IsAlive() ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        pointer = nullptr;
        life.reset();
    }

    // Two handles are equal when both point at the same living object or both are dead.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    const std::shared_ptr<ObjectLife>& LifeToken() const { return life; }

  private:
    static const Object* ObjectOf(const T* target) { return static_cast<const Object*>(target); }

    T* pointer = nullptr;
    std::shared_ptr<ObjectLife> life;
};

}  // namespace engine
