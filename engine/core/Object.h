// Base of everything a Ref<T> can point at: carries the shared life token that outlives the object.
#pragma once

#include <memory>

#include "engine/core/BlockPool.h"

namespace engine {

// Shared between an object and every Ref to it; the object clears it when it dies.
struct ObjectLife {
    bool isAlive = true;
};

class Object {
  public:
    Object() : life(NewLife()) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : life(NewLife()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life->isAlive = false; }

    const std::shared_ptr<ObjectLife>& Life() const { return life; }

  private:
    static std::shared_ptr<ObjectLife> NewLife() {
        return std::allocate_shared<ObjectLife>(BlockPoolAllocator<ObjectLife>{});
    }

    std::shared_ptr<ObjectLife> life;
};

}  // namespace engine
