// Buff effect that takes the level's (key,value) pairs off the carrier's numbers.
#pragma once

#include "Role/Buff/BuffBase.h"

class SubPropertyValue : public BuffBase {
  public:
    void Apply(BuffInfo& buffInfo, const AttackInfo* attackInfo) override;
    bool ReadsPropertyPairs() const override { return true; }
};
