/*
 * Looks in the scene's service table before creating a set, so listeners and raisers share one;
 * the table keeps ownership of it.
 */
#include "Inventory/InventoryEvents.h"

#include <memory>

#include "engine/core/Scene.h"

InventoryEvents* InventoryEvents::Of(engine::Scene* scene) {
    if (!scene) return nullptr;
    engine::ServiceTable& table = scene->GameServices();
    if (InventoryEvents* events = table.Find<InventoryEvents>()) return events;
    return table.Own(std::make_unique<InventoryEvents>());
}

InventoryEvents* InventoryEvents::Find() {
    return Of(engine::Scene::Current());
}
