// What roles ask of the map manager: the level index, indoor or not, and the container list that
// loot boxes join.
#pragma once

#include <memory>

namespace engine {
class GameObject;
}
class ContainerData;

class IMapManager {
  public:
    virtual ~IMapManager() = default;

    // The installed map manager, or nullptr.
    static IMapManager* Get();
    static void Install(IMapManager* mapManager);
    static void Uninstall(IMapManager* mapManager);

    virtual int LevelIndex() const = 0;
    virtual bool IsIndoor() const = 0;
    // The data of the first entry of containerList, or nullptr when the list is empty.
    virtual const ContainerData* FirstContainerData() const = 0;
    // ContainerEntity.Init on the box with the data, then the box joins containerList.
    virtual void AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) = 0;
};
