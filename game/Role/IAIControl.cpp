/*
 * Finds a role's AI by testing its components in order; the first match wins.
 */
#include "Role/IAIControl.h"

#include "engine/core/GameObject.h"

IAIControl* IAIControl::Of(const engine::GameObject* role) {
    if (!role) return nullptr;
    for (auto& c : role->Components())
        if (auto* ai = dynamic_cast<IAIControl*>(c.get())) return ai;
    return nullptr;
}
