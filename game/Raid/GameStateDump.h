// The `game` section of dump-state: the controller's state, the raid's settings, timers, revives,
// bullet bill and war record.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/app/StateProvider.h"
#include "engine/core/Component.h"

class GameManager;

// Placed beside the game controller; the driver finds it in the scene.
class GameStateDump : public engine::ComponentOf<GameStateDump>, public engine::StateProvider {
  public:
    void WriteState(nlohmann::json& state) const override;
    static constexpr const char* sectionName = "game";

    static nlohmann::json Dump(const GameManager& gameManager);
};
