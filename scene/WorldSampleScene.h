// A sample of world drawing: two skeleton figures (one mirrored) in gear, an aim sector, floating
// text and the flash fog over a placeholder map, for screenshots.
#pragma once

#include "engine/core/Scene.h"

void BuildWorldSampleScene(engine::Scene& scene);
