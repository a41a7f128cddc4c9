// dump-state sections of the save files: every player record and every live grid, once loaded.
#pragma once

#include "Raid/StartupLoader.h"
#include "engine/app/StateProvider.h"
#include "engine/core/Component.h"

class SaveStateDump : public engine::ComponentOf<SaveStateDump>, public engine::StateProvider {
  public:
    void WriteState(nlohmann::json& state) const override { WriteSaveState(state); }
};
