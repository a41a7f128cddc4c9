/*
 * Hands out the event set through the scene's service table, so listeners and raisers in one scene
 * share the same object.
 */
#include "Save/SaveEvents.h"

#include <memory>

#include "engine/core/Scene.h"

SaveEvents* SaveEvents::Of(engine::Scene* scene) {
    if (!scene) return nullptr;
    engine::ServiceTable& table = scene->GameServices();
    if (SaveEvents* events = table.Find<SaveEvents>()) return events;
    return table.Own(std::make_unique<SaveEvents>());
}

SaveEvents* SaveEvents::Find() {
    return Of(engine::Scene::Current());
}
