/*
 * Looks in the current scene on each call, so callers must handle null.
 */
#include "UI/MainCanvas/InventoryUiHost.h"

#include "engine/core/Scene.h"

InventoryUiHost* InventoryUiHost::Find() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->GameServices().Find<InventoryUiHost>() : nullptr;
}
