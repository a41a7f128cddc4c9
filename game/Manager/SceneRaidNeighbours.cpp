// The map half of the neighbours, reached directly on the scene's MapManager.
#include "Manager/SceneRaidNeighbours.h"

#include "Manager/MapManager.h"

// Forwards the raid's map requests to the current MapManager, which is looked up on each call and
// not kept, so a replaced or vanished instance needs no handling here. Without one, the getters
// give 0 or false and the setters and the fog request do nothing; IsMapManagerReady tells a real 0
// from an absent map.
bool SceneRaidNeighbours::IsMapManagerReady() const {
    return MapManager::Instance() != nullptr;
}

int SceneRaidNeighbours::GetLevelIndex() const {
    auto* map = MapManager::Instance();
    return map ? map->levelIndex : 0;
}

void SceneRaidNeighbours::SetLevelIndex(int index) {
    if (auto* map = MapManager::Instance()) map->levelIndex = index;
}

int SceneRaidNeighbours::GetMapId() const {
    auto* map = MapManager::Instance();
    return map ? map->currentMapId : 0;
}

void SceneRaidNeighbours::SetMap(int id) {
    // Recorded before the lookup, so the call is noted even when there is no MapManager to act on
    // it.
    calls.emplace_back("SetMap");
    if (auto* map = MapManager::Instance()) map->SetMap(id);
}

bool SceneRaidNeighbours::IsInEncounter() const {
    auto* map = MapManager::Instance();
    return map && map->IsInEncounter();
}

void SceneRaidNeighbours::StartWarFog(engine::GameObject* target, float duration, engine::Vector3 offset,
                                      float radius) {
    if (auto* map = MapManager::Instance()) map->StartWarFog(target, duration, offset, radius);
}
