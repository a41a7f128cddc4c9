// The in-raid HUD over a fixture world, driven by a fixture raid (the "hud-fixture" scene).
#pragma once

#include "engine/core/Scene.h"

void BuildHudFixtureScene(engine::Scene& scene);
