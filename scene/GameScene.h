// The game's one scene: the services, the start-up load and, until the game's screens exist, the
// stand-in view. Play tests build the same services through BuildGameServices.
#pragma once

#include "engine/core/Scene.h"

class GameManager;

// The game services on one object, in a fixed order, and the start-up load that runs once all of
// them woke (its Start). The scene catalogue and the play tests both use this.
GameManager& BuildGameServices(engine::Scene& scene);
// The services and the stand-in view.
void BuildGameScene(engine::Scene& scene);
