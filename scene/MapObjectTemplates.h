// The barrier and container templates of the raid levels, registered by resource path
// ("Prefabs/Obj/Barrier/" + name, "Prefabs/Obj/Container/" + template name).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "scene/BattleLayers.h"

namespace raidArea {

// Object layers of the raid area; barriers and containers block the path graph, the container wall
// and the trigger areas do not. Barriers share the fight's layer, so bullets meet them.
inline constexpr int barrierLayer = BattleLayers::kBarrier;
inline constexpr int containerLayer = 11;
inline constexpr int mapAreaLayer = 12;
inline constexpr int containerWallLayer = 13;

const std::vector<std::string>& ContainerTemplateNames();
void RegisterBarrierTemplates(engine::Scene& scene);
void RegisterContainerTemplates(engine::Scene& scene);

}  // namespace raidArea
