/*
 * Finds an object's barrier by testing its components in order; the first match wins.
 */
#include "Role/IBarrier.h"

#include "engine/core/GameObject.h"

IBarrier* IBarrier::Of(const engine::GameObject* object) {
    if (!object) return nullptr;
    for (auto& c : object->Components())
        if (auto* barrier = dynamic_cast<IBarrier*>(c.get())) return barrier;
    return nullptr;
}
