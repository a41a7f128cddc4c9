// The start-up load steps: the configuration tables, every save file, and the records that the
// driver's dump-state writes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "Tools/Frame/SceneSingleton.h"

// Needs DataConfigManager, GameDataStorage and LocalStorage to exist. False when the tables failed to
// load (the saves are still read, so a later save never overwrites them with defaults) or the start was
// refused (StartupRefusal says why; the program then quits and exits 1).
bool RunStartupLoad();
// Why the last start-up load refused to start the game (another instance, an unreadable file, a wrong
// cipher key); empty when it did not.
const std::string& StartupRefusal();

// Whether the save files were read, and the dump-state entries they give: every player record by
// class name and every live grid by its field name (nothing before the load).
bool AreSavesLoaded();
void WriteSaveState(nlohmann::json& state);

// Placed on a scene object beside the services: its Start runs after every service has woken.
class StartupLoader : public engine::ComponentOf<StartupLoader> {
  public:
    void Start() override { RunStartupLoad(); }
};

// The two load steps of the start-up, for the game controller that runs them in its own order.
// The tables and the buff definitions; false when the tables failed to load.
bool LoadConfigTablesStep();
// Every save file; false when the start was refused.
bool LoadSavesStep();
