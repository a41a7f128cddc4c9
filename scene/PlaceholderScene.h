// A small stand-in scene (shapes, a sprite placeholder, a line of Chinese text) until the game's scene
// exists.
#pragma once

#include "engine/core/Scene.h"

void BuildPlaceholderScene(engine::Scene& scene);
