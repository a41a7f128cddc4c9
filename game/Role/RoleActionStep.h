// How the role's actions count time and find their parts: whole physics steps, and a remainder
// of summed float steps this small counts as run out.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace RoleActionStep {

constexpr float kPi = 3.14159265358979f;
constexpr float kTimeEpsilon = 1e-4f;

inline float StepTime() {
    return engine::Time::fixedDeltaTime();
}

// The first component of the object that answers T, destroy-queued or not.
template <class T>
T* FindInterface(const engine::GameObject* object) {
    if (!object) return nullptr;
    for (auto& c : object->Components())
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

}  // namespace RoleActionStep
