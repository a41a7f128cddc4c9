/*
 * Finds the event set a scene keeps in its service table: one lookup creates and stores it when
 * absent, the other only reads and also wants a jump-text listener.
 */
#include "Role/RoleEvents.h"

#include <memory>

#include "engine/core/Scene.h"

RoleEvents* RoleEvents::Of(engine::Scene* scene) {
    if (!scene) return nullptr;
    engine::ServiceTable& table = scene->GameServices();
    if (RoleEvents* events = table.Find<RoleEvents>()) return events;
    return table.Own(std::make_unique<RoleEvents>());
}

RoleEvents* RoleEvents::JumpTextListeners(engine::Scene* scene) {
    RoleEvents* events = scene ? scene->GameServices().Find<RoleEvents>() : nullptr;
    return events && !events->jumpTextShown.IsEmpty() ? events : nullptr;
}
