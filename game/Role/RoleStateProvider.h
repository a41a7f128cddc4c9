// The "roles" section of dump-state: every active role's kind, place, numbers, action and buffs.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/app/StateProvider.h"
#include "engine/core/Component.h"

class RoleStateProvider : public engine::ComponentOf<RoleStateProvider>, public engine::StateProvider {
  public:
    void WriteState(nlohmann::json& state) const override { state["roles"] = Roles(); }

    nlohmann::json Roles() const;
};
