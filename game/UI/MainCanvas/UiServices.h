// The one way interface code reaches the engine's UI service, so moving services into the scene
// changes only this file.
#pragma once

#include "engine/ui/UiSystem.h"

class UiServices {
  public:
    static engine::UiSystem* System() { return engine::UiSystem::Current(); }
};
