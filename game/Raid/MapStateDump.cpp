// dump-state's `map` section.
#include "Raid/MapStateDump.h"

#include "Map/BarrierBase.h"
#include "Map/ContainerEntity.h"
#include "Map/MapExitInteractor.h"
#include "Raid/MapManager.h"

namespace {

// Only x and y are written, as a two-element array; z is dropped.
nlohmann::json PositionJson(const engine::GameObject& obj) {
    engine::Vector3 at = obj.transform()->position();
    return {at.x, at.y};
}

}  // namespace

// Builds the three arrays first, then puts them into one object with the level's plain fields. It
// reads the manager through a const reference, so a dump changes nothing in the raid.
nlohmann::json MapStateDump::Dump(const MapManager& map) {
    nlohmann::json containers = nlohmann::json::array();
    for (const auto& ref : map.containerList) {
        const engine::GameObject* obj = ref.Get();
        // An empty reference is skipped, so an entry's place in the output need not match its
        // index in containerList.
        if (!obj) continue;
        nlohmann::json entry{{"name", obj->name}, {"position", PositionJson(*obj)}};
        if (auto* entity = obj->GetComponent<ContainerEntity>()) {
            entry["kind"] = entity->containerData.containerConfigId;
            entry["quality"] = entity->containerData.quality;
            entry["isSearched"] = entity->containerData.isSearched;
        }
        // The hp keys appear just for containers that also carry a BarrierBase, so a reader of the
        // dump must treat them as optional, like the ContainerEntity keys above.
        if (auto* barrier = obj->GetComponent<BarrierBase>()) {
            entry["hp"] = barrier->currentHp;
            entry["isvincible"] = barrier->isvincible;
        }
        containers.push_back(entry);
    }
    nlohmann::json barriers = nlohmann::json::array();
    for (const auto& ref : map.barrierList) {
        const engine::GameObject* obj = ref.Get();
        if (!obj) continue;
        nlohmann::json entry{{"name", obj->name}, {"position", PositionJson(*obj)}};
        if (auto* barrier = obj->GetComponent<BarrierBase>()) {
            entry["hp"] = barrier->currentHp;
            entry["maxHp"] = barrier->maxHp;
            entry["isBurning"] = barrier->isBurning;
        }
        barriers.push_back(entry);
    }
    nlohmann::json exits = nlohmann::json::array();
    for (size_t i = 0; i < map.exitGameObjectList.size(); ++i) {
        const engine::GameObject* obj = map.exitGameObjectList[i].Get();
        if (!obj) continue;
        // The number comes from the list slot, counted from one, and not from the output position:
        // if slot 0 is empty, the exit in slot 1 is still written as 2.
        nlohmann::json entry{{"exitIndex", i + 1}, {"position", PositionJson(*obj)}};
        // Types sit in a parallel list matched by index. The bound check keeps a shorter type list
        // from being read past its end; such an exit has no type key.
        if (i < map.exitTypeList.size()) entry["type"] = EnumExtensions::GetName(map.exitTypeList[i]);
        if (auto* exit = obj->GetComponent<MapExitInteractor>()) {
            entry["isStaying"] = exit->isStaying;
            entry["stayTime"] = exit->stayTime;
            entry["targetStayTime"] = exit->TargetStayTime();
        }
        exits.push_back(entry);
    }
    const EncounterRoll& encounter = map.encounterRoll;
    // The wall reference is tested before activeSelf() is called through it, so a level without a
    // wall reports false.
    return {{"levelIndex", map.levelIndex},
            {"mapId", map.currentMapId},
            {"isIndoor", map.isIndoor},
            {"containers", containers},
            {"barriers", barriers},
            {"exits", exits},
            {"isContainerWallShown", map.containerWall.Get() && map.containerWall->activeSelf()},
            {"encounter",
             {{"willNotEncounterTimer", encounter.willNotEncounterTimer()},
              {"encounterTimer", encounter.encounterTimer()},
              {"isInEncounter", encounter.isInEncounter()},
              {"isAlreadyEncounterEnemy", encounter.isAlreadyEncounterEnemy()}}},
            {"isAskingRelievePain", map.isAskingRelievePain},
            {"nextTransferMapId", map.transferringMapId}};
}
