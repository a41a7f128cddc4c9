// Buff effect that adds the level's (key,value) pairs to the carrier's numbers.
#pragma once

#include <string_view>

#include "Role/Buff/BuffBase.h"

class AddPropertyValue : public BuffBase {
  public:
    void Apply(BuffInfo& buffInfo, const AttackInfo* attackInfo) override;
    bool ReadsPropertyPairs() const override { return true; }

    // Adds each pair of the buff's level (read at load) times sign to the carrier and records it on
    // the buff; a level whose pairs were never read changes nothing and logs the buff, its level
    // and effectName.
    static void ApplyPairs(BuffInfo& buffInfo, float sign, std::string_view effectName);
};
