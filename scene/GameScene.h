// The game's one scene: the services, the start-up load and, until the game's screens exist, the
// stand-in view.
#pragma once

#include "engine/core/Scene.h"

void BuildGameScene(engine::Scene& scene);
