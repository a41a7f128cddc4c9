// Searching containers: the player's search with its encounter roll, and the teammate's, which takes
// one item at a time into its backpack.
#include "Raid/RaidContainerSearch.h"

#include <string>

#include "Battle/BattleManager.h"
#include "Battle/TeammateLoot.h"
#include "Camera/FollowingCamera.h"
#include "DataConfig/ContainerConfig.h"
#include "Inventory/GameDataStorage.h"
#include "Map/BarrierBase.h"
#include "Map/ContainerEntity.h"
#include "Map/MapFlowView.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/TaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Serves two searchers by different paths: the main player gets the panel, the camera change and
// loss of role control, while the teammate gets a timed routine with no view. A searcher that is
// neither changes nothing.
void RaidContainerSearch::StartSearchContainer(engine::GameObject* searcher, ContainerData& containerData) {
    // A search button kept past the raid's end (settlement, menu) must not open a search.
    if (game->gameState() != GameState::battle && game->gameState() != GameState::trainingRoom) {
        engine::Log::Warning("不在战斗中，不能搜索");
        return;
    }
    if (!searcher) return;
    auto* map = MapManager::Instance();
    MapFlowView* mapView = map ? map->View() : nullptr;
    if (game->IsMainPlayer(searcher)) {
        game->SynArmor();
        if (mapView) mapView->ShowSearchPanel();
        // Must run before the flag is set below: the task is told of a container on its first
        // search, and opening the same one again does not count twice.
        if (!containerData.isSearched)
            if (auto* tasks = TaskManager::Instance())
                tasks->SearchContainer(containerData.containerConfigId);
        containerData.isSearched = true;
        // Kept for Searching, which passes this id to the encounter roll on each call.
        searchingContainerId = containerData.containerConfigId;
        if (mapView) mapView->StartSearchContainer(containerData);
        game->StopPlayerRoleControl();
        if (auto* camera = game->followingCamera().Get())
            camera->SetFollowingType(CameraFollowingType::search);
    } else if (searcher == game->teammateRole().Get()) {
        containerData.isSearched = true;
        int kind = containerData.containerConfigId;
        // Loot boxes and map containers set separate flags, and both last until OnEnterLevel
        // clears them.
        if (kind == ContainerConfig::roleLootBoxContainerId ||
            kind == ContainerConfig::bossLootBoxContainerId)
            isTeammateSearchedBattleReward = true;
        else
            isTeammateSearchedContainer = true;
        engine::Log::Info("队友搜索" + std::to_string(kind));
        StartTeammateSearchingContainer(containerData);
    }
}

// Advances the roll by the elapsed time; a true result turns the search into a fight at once.
void RaidContainerSearch::Searching(float deltaTime) {
    auto* map = MapManager::Instance();
    if (!map) return;
    if (map->encounterRoll.Searching(deltaTime, game->warType(), map->levelIndex, searchingContainerId))
        EncounterEnemy();
}

// Turns the level from searching to fighting: containers become targets, the search view closes,
// the teammate stops looting and the enemies are generated last.
void RaidContainerSearch::EncounterEnemy() {
    auto* map = MapManager::Instance();
    if (!map) return;
    MapFlowView* mapView = map->View();
    for (const auto& ref : map->containerList) {
        engine::GameObject* obj = ref.Get();
        if (!obj) continue;
        auto* entity = obj->GetComponent<ContainerEntity>();
        // Done before the loot box test, so loot boxes lose their search object too, though they
        // get no HP bar and stay out of the barrier change.
        if (entity) entity->HideSearchObj();
        int kind = entity ? entity->containerData.containerConfigId : 0;
        if (kind == ContainerConfig::roleLootBoxContainerId ||
            kind == ContainerConfig::bossLootBoxContainerId)
            continue;
        if (auto* barrier = obj->GetComponent<BarrierBase>()) barrier->ExitInvincible();
        if (mapView) mapView->BindBarrierHPBar(obj);
    }
    game->ShowUpTip("遭遇战！");
    if (mapView) {
        mapView->StopSearchAnimation();
        mapView->ExitBackpackPanel();
    }
    map->encounterRoll.BeginEncounter();
    StopTeammateSearchContainer();
    if (auto* battle = BattleManager::Instance()) battle->GenerateEncounterEnemy();
}

void RaidContainerSearch::StartTeammateSearchingContainer(ContainerData& containerData) {
    // One handle is kept, so the running search is stopped before it is overwritten; otherwise the
    // old routine would go on with nothing left to stop it.
    StopTeammateSearchContainer();
    // A plain pointer to the caller's record, not a copy, so the record must stay in place until
    // the search ends or is stopped.
    teammateSearchingContainerData = &containerData;
    teammateSearchingRoutine =
        game->StartRoutine(TeammateSearchingContainer(containerData.outputItemGridEntity));
}

// The grid is taken by value as a shared pointer, so it stays alive across the waits even if its
// container lets go of it. A null grid ends the routine at once.
engine::Routine RaidContainerSearch::TeammateSearchingContainer(
    std::shared_ptr<ItemGridEntity> containerGrid) {
    constexpr float stepInterval = 1.5f;
    while (containerGrid && containerGrid->GetUnSearchedItemCount() > 0) {
        // The wait comes before the take, so the first item moves after 1.5 seconds and a second
        // at 3.0. The count is read again before each round.
        co_await engine::WaitSeconds(stepInterval);
        TeammateTakeItem(*containerGrid);
    }
    // Cleared here rather than through StopTeammateSearchContainer, which would stop this very routine.
    teammateSearchingContainerData = nullptr;
}

void RaidContainerSearch::TeammateTakeItem(ItemGridEntity& itemGridEntity) {
    auto* storage = GameDataStorage::Instance();
    if (!storage || !storage->teammateBackpackItemGridEntity) return;
    TeammateLoot::TeammateTakeItem(itemGridEntity, *storage->teammateBackpackItemGridEntity);
}

// Items already taken stay in the teammate's backpack; just the routine and the two fields that
// track it are reset.
void RaidContainerSearch::StopTeammateSearchContainer() {
    game->StopRoutine(teammateSearchingRoutine);
    teammateSearchingRoutine = engine::RoutineHandle();
    teammateSearchingContainerData = nullptr;
}
