// The `game` section of dump-state: the controller's state, the raid's settings, timers, revives,
// bullet bill and war record.
#pragma once

#include <nlohmann/json.hpp>

class GameManager;

class GameStateDump {
  public:
    static constexpr const char* sectionName = "game";

    static nlohmann::json Dump(const GameManager& gameManager);
    static void Register();
    static void Unregister();
};
