// The world behind the fixture raid: a yard with cover, the player, a downed teammate and an enemy,
// under the flash fog.
#pragma once

#include "engine/core/Scene.h"

void BuildFixtureRaidWorld(engine::Scene& scene);
