// What the map objects ask of the raid flow above them: the raid's two roles, its state and camera, who
// searches what and the start of a search, the map's moves (to the next map, a barrier destroyed), the
// tutorial's end. The raid flow puts its answer into the scene's service table.
#pragma once

#include "Services/GameState.h"

namespace engine {
class GameObject;
}
class ContainerData;
class FollowingCamera;

class MapRaidContext {
  public:
    virtual ~MapRaidContext() = default;

    // Without a game controller: no roles, no camera, state none, and nothing entered.
    virtual engine::GameObject* MainPlayerRole() const = 0;
    virtual engine::GameObject* TeammateRole() const = 0;
    virtual GameState State() const = 0;
    virtual FollowingCamera* FollowCamera() const = 0;
    virtual void EnterNextGameState(GameState nextGameState) = 0;
    virtual void EnterTrainingRoom() = 0;

    // The container the teammate searches now, or nullptr.
    virtual const ContainerData* TeammateSearchingContainer() const = 0;
    // This raid the teammate already searched a container, a loot box.
    virtual bool IsTeammateSearchedContainer() const = 0;
    virtual bool IsTeammateSearchedBattleReward() const = 0;
    virtual void StartSearchContainer(engine::GameObject* role, ContainerData& containerData) = 0;

    // The map manager's.
    virtual bool IsInEncounter() const = 0;
    virtual void TransferToNextMap(int exitIndex) = 0;
    // False without a map manager.
    virtual bool BarrierDestroy(engine::GameObject* barrier) = 0;

    // The tutorial's: it runs now, and its end in the training room.
    virtual bool IsInTutorial() const = 0;
    virtual void CompleteTrainingRoomTutorial() = 0;

    // The answer in the current scene's table, or nullptr.
    static MapRaidContext* Find();
};
