// The hub and the training room of the game scene, below the raid maps in the same world: the hub's
// nine buildings with their walk-in areas and floating-button places, the collection cabinet, the
// door into the training room; the room's barriers, six dummies, its fog and exit; the tutorial with
// its on-screen controls.
#pragma once

#include "engine/core/Scene.h"

class GameManager;

namespace hubArea {

inline constexpr float hubCenterY = -50.0f;
inline constexpr float trainingRoomCenterY = -100.0f;
// The hub's door into the training room, at the right end of its walkway.
inline constexpr float entranceX = 17.5f;
inline constexpr float entranceY = -52.2f;
// The training room's exit, at the left end of the room.
inline constexpr float exitX = -17.5f;
inline constexpr float exitY = -102.2f;
inline constexpr float zoneSize = 2.4f;

// Builds both areas and the tutorial; after the raid area and the main canvas.
void BuildHubArea(engine::Scene& scene, GameManager& gameManager);

}  // namespace hubArea
