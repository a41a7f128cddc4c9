// The game's one scene: the services, the player's and the teammate's roles, the start-up load, the
// raid area and the interface. Play tests build the same services through BuildGameServices.
#pragma once

#include "engine/core/Scene.h"

class GameManager;

// The game services on one object, in a fixed order, the two friendly roles from their templates, and
// the start-up load that runs once all of them woke (its Start). The scene catalogue and the play
// tests both use this.
GameManager& BuildGameServices(engine::Scene& scene);
// The services, the raid area and the interface wired to them.
void BuildGameScene(engine::Scene& scene);
