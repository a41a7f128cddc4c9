// What the battle needs done or answered above it: the two friendly roles, the raid's type, the
// training room's opponents, pausing for its dialogs; the level, its record, its barriers, the loot
// boxes it joins and what a cleared map changes. The raid's answer to the roles (RoleWorld) answers it
// too, in the scene's service table; operations both ask have the same form in both.
#pragma once

#include <memory>
#include <vector>

#include "DataConfig/WarType.h"

namespace engine {
class GameObject;
}
class ContainerData;
class LevelConfig;

class BattleWorld {
  public:
    virtual ~BattleWorld() = default;

    virtual engine::GameObject* MainPlayerRole() const = 0;
    virtual engine::GameObject* TeammateRole() const = 0;
    virtual WarType GetWarType() const = 0;

    // gameState is trainingRoom; then the six training dummies are the player's opponents.
    virtual bool IsInTrainingRoom() const = 0;
    virtual std::vector<engine::GameObject*> TrainingRoomDummies() const = 0;
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;

    virtual int LevelIndex() const = 0;
    // The record of the current level index for the raid's type, or nullptr.
    virtual const LevelConfig* GetCurrentLevelConfig() const = 0;
    // MapManager.barrierList.
    virtual std::vector<engine::GameObject*> BarrierList() const = 0;
    // ContainerEntity.Init on the box with the data, then the box joins containerList.
    virtual void AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) = 0;
    // ContainerEntity.ShowSearchObj on every entry of containerList, or on one box.
    virtual void ShowAllContainerSearchObj() = 0;
    virtual void ShowContainerSearchObj(engine::GameObject* box) = 0;
    virtual void HideContainerWall() = 0;
    virtual void SetIsInEncounter(bool isInEncounter) = 0;
    virtual bool IsExistTeammateWhileEnterMap() const = 0;
    virtual void SetIsExistTeammateWhileEnterMap(bool isExist) = 0;
};
