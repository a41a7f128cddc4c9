// The raid area of the game scene: the level builder, the map and outer-wall pictures, the two exits
// with their icons, the container wall, the fog, the path graph over x -20..20, the camera that
// follows the player, and the barrier and container templates.
#pragma once

#include "engine/core/Scene.h"

class GameManager;

namespace raidArea {

// Exit zones: on the far right, clear of the spawn at (-16, -2.2) and of every search area.
inline constexpr float exitX = 18.0f;
inline constexpr float exit1Y = 2.0f;
inline constexpr float exit2Y = -3.5f;
inline constexpr float exitZoneSize = 2.4f;

void BuildRaidArea(engine::Scene& scene, GameManager& gameManager);

}  // namespace raidArea
