// The raid's container searches: the player's (the search view, the tasks, the encounter roll while it
// runs) and the teammate's, which empties a container into its own backpack one item at a time.
#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
class ContainerData;
class GameManager;
class ItemGridEntity;

class RaidContainerSearch {
  public:
    explicit RaidContainerSearch(GameManager& owner) : game(&owner) {}
    // A copy (a cloned controller) serves its own controller once that wakes.
    void Bind(GameManager& owner) { game = &owner; }

    // The teammate searched a map container or a loot box on this level.
    bool isTeammateSearchedBattleReward = false;
    bool isTeammateSearchedContainer = false;
    int searchingContainerId = 0;
    // The container the teammate searches now (its ContainerEntity's record), none when idle.
    ContainerData* teammateSearchingContainerData = nullptr;
    engine::RoutineHandle teammateSearchingRoutine;

    // A new level: the teammate has searched nothing of it.
    void OnEnterLevel() {
        isTeammateSearchedBattleReward = false;
        isTeammateSearchedContainer = false;
    }
    void StartSearchContainer(engine::GameObject* searcher, ContainerData& containerData);
    void Searching(float deltaTime);
    void EncounterEnemy();
    void StartTeammateSearchingContainer(ContainerData& containerData);
    engine::Routine TeammateSearchingContainer(std::shared_ptr<ItemGridEntity> containerGrid);
    static void TeammateTakeItem(ItemGridEntity& itemGridEntity);
    void StopTeammateSearchContainer();

  private:
    GameManager* game;
};
