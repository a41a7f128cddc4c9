// What the AI reads of the current map: its barriers (with the sprite that places the cover
// standing point) and its containers and loot boxes. The map manager answers once it lands.
#pragma once

#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

// A barrier's sprite: its height in world units and its pivot as a share of the height from the bottom.
struct BarrierSprite {
    float height = 0.0f;
    float pivotY = 0.5f;
};

struct MapContainer {
    engine::GameObject* container = nullptr;
    int containerConfigId = 0;
    bool isSearched = false;
    // The child "可搜索".
    engine::Vector3 searchPoint;
};

class IMapObjectLists {
  public:
    virtual ~IMapObjectLists() = default;

    // MapManager.barrierList.
    virtual std::vector<engine::GameObject*> BarrierList() const = 0;
    virtual BarrierSprite GetBarrierSprite(engine::GameObject* barrier) const = 0;
    // MapManager.containerList, in list order.
    virtual std::vector<MapContainer> ContainerList() const = 0;
};
