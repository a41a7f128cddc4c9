// The object templates of the tip and the generic dialogs (notice, confirm, item info, video).
#pragma once

#include "engine/core/Scene.h"

class DialogTemplates {
  public:
    static void Register(engine::Scene& scene);
};
