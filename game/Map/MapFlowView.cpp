/*
 * Looks the interface up anew on each call, so a scene change needs no cached pointer renewed.
 */
#include "Map/MapFlowView.h"

#include "engine/core/Scene.h"

MapFlowView* MapFlowView::Find() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->GameServices().Find<MapFlowView>() : nullptr;
}
