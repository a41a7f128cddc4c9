// What roles and the battle ask of the map manager: the level index and its record, indoor or not,
// the barriers, the container list that loot boxes join, and what a cleared map changes.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}
class ContainerData;
class LevelConfig;

class IMapManager {
  public:
    virtual ~IMapManager() = default;

    virtual int LevelIndex() const = 0;
    virtual bool IsIndoor() const = 0;
    // The data of the first entry of containerList, or nullptr when the list is empty.
    virtual const ContainerData* FirstContainerData() const = 0;
    // ContainerEntity.Init on the box with the data, then the box joins containerList.
    virtual void AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) = 0;

    // The record of the current level index for the raid's type, or nullptr.
    virtual const LevelConfig* GetCurrentLevelConfig() const = 0;
    virtual std::vector<engine::GameObject*> BarrierList() const = 0;
    // ContainerEntity.ShowSearchObj on every entry of containerList, or on one box.
    virtual void ShowAllContainerSearchObj() = 0;
    virtual void ShowContainerSearchObj(engine::GameObject* box) = 0;
    virtual void HideContainerWall() = 0;
    virtual void SetIsInEncounter(bool isInEncounter) = 0;
    virtual bool IsExistTeammateWhileEnterMap() const = 0;
    virtual void SetIsExistTeammateWhileEnterMap(bool isExist) = 0;
};
