// Buff effect that adds the level's (key,value) pairs to the carrier's numbers.
#pragma once

#include <string_view>

#include "Role/Buff/BuffBase.h"

class AddPropertyValue : public BuffBase {
  public:
    void Apply(BuffInfo& buffInfo, const AttackInfo* attackInfo) override;

    // Adds each pair times sign to the carrier and records it on the buff; a parameter that does
    // not parse changes nothing and logs the buff, its level and effectName.
    static void ApplyPairs(BuffInfo& buffInfo, float sign, std::string_view effectName);
};
