/*
 * Asks the current scene's table on each call and caches nothing, so callers must accept null from
 * Find at any time.
 */
#include "UI/MainCanvas/InventoryGameFlow.h"

#include "engine/core/Scene.h"

InventoryGameFlow* InventoryGameFlow::Find() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->GameServices().Find<InventoryGameFlow>() : nullptr;
}

InventoryGameState InventoryGameFlow::State() {
    InventoryGameFlow* flow = Find();
    return flow ? flow->GameState() : InventoryGameState::none;
}
