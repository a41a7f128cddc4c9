/*
 * Looks the raid flow up in the current scene on each call and keeps no pointer between calls.
 */
#include "Map/MapRaidContext.h"

#include "engine/core/Scene.h"

MapRaidContext* MapRaidContext::Find() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->GameServices().Find<MapRaidContext>() : nullptr;
}
