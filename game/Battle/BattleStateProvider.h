// The "battle" section of dump-state: the live enemies (kind, level, HP, state), the bullets and
// other projectiles in flight, and the active molotov fires.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/app/StateProvider.h"
#include "engine/core/Component.h"

class BattleStateProvider : public engine::ComponentOf<BattleStateProvider>, public engine::StateProvider {
  public:
    void WriteState(nlohmann::json& state) const override { state["battle"] = Battle(); }

    nlohmann::json Battle() const;
};
