// The barrier and container templates of the raid levels, registered by resource path
// ("Prefabs/Obj/Barrier/" + name, "Prefabs/Obj/Container/" + template name).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace raidArea {

// Object layers of the raid area; barriers and containers block the path graph, the container wall
// and the trigger areas do not.
inline constexpr int barrierLayer = 8;
inline constexpr int containerLayer = 9;
inline constexpr int mapAreaLayer = 10;
inline constexpr int containerWallLayer = 11;

const std::vector<std::string>& ContainerTemplateNames();
void RegisterBarrierTemplates(engine::Scene& scene);
void RegisterContainerTemplates(engine::Scene& scene);

}  // namespace raidArea
