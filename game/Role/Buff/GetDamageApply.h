// Buff effect that deals damage to its carrier: the level's parameter names the attack type and the
// amount per stack ("bleed,5").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Role/AttackEntityType.h"
#include "Role/Buff/BuffBase.h"

class GetDamageApply : public BuffBase {
  public:
    struct DamageParams {
        AttackEntityType attackEntityType = AttackEntityType::bullet;
        int amount = 0;
    };

    void Apply(BuffInfo& buffInfo, const AttackInfo* attackInfo) override;

    // The type and amount of a parameter text; on failure the reason goes to error.
    static std::optional<DamageParams> ParseParams(std::string_view params, std::string& error);
};
