// The "roles" section of dump-state: every active role's kind, place, numbers, action and buffs.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

class RoleStateProvider : public engine::ComponentOf<RoleStateProvider> {
  public:
    void Awake() override;
    void OnDestroy() override;

    nlohmann::json Roles() const;
};
