// The "battle" section of dump-state: the live enemies (kind, level, HP, state), the bullets and
// other projectiles in flight, and the active molotov fires.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

class BattleStateProvider : public engine::ComponentOf<BattleStateProvider> {
  public:
    void Awake() override;
    void OnDestroy() override;

    nlohmann::json Battle() const;
};
