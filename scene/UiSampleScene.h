// A sample screen of the UI toolkit: a dialog with a wrapped Chinese body and three buttons, a filled
// bar, a scroll list and a 5 x 4 item grid, for screenshots and driver scripts.
#pragma once

#include "engine/core/Scene.h"

void BuildUiSampleScene(engine::Scene& scene);
