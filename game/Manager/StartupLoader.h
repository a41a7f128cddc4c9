// The start-up load run by the scene until the game controller takes it over: the configuration
// tables, every save file, and the records that the driver's dump-state writes.
#pragma once

#include "Tools/Frame/SceneSingleton.h"
#include "engine/app/StateProvider.h"

// Needs DataConfigManager, GameDataStorage and LocalStorage to exist. False when the tables failed to
// load (the saves are still read, so a later save never overwrites them with defaults).
bool RunStartupLoad();

// Placed on a scene object beside the services: its Start runs after every service has woken.
// Its dump-state sections: every player record by class name and every live grid by its field name.
class StartupLoader : public engine::ComponentOf<StartupLoader>, public engine::StateProvider {
  public:
    void Start() override {
        RunStartupLoad();
        isLoaded = true;
    }
    void WriteState(nlohmann::json& state) const override;

  private:
    bool isLoaded = false;
};
