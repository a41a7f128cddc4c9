/*
 * Looks the context up afresh on each call, so callers follow a scene change; a static default
 * fills any gap.
 */
#include "Inventory/InventoryGameContext.h"

#include "engine/core/Scene.h"

InventoryGameContext& InventoryGameContext::Find() {
    static InventoryGameContext noGame;
    engine::Scene* scene = engine::Scene::Current();
    InventoryGameContext* context = scene ? scene->GameServices().Find<InventoryGameContext>() : nullptr;
    return context ? *context : noGame;
}
