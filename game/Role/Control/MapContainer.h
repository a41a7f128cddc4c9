// A container or loot box of the current map as the AI heads for it.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

struct MapContainer {
    engine::GameObject* container = nullptr;
    int containerConfigId = 0;
    bool isSearched = false;
    // The child "可搜索".
    engine::Vector3 searchPoint;
};
