// The in-raid HUD over the world sample, driven by a fixture raid (the "hud-fixture" scene).
#pragma once

#include "engine/core/Scene.h"

void BuildHudFixtureScene(engine::Scene& scene);
