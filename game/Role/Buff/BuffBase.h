// A buff effect asset: what a buff does at one of its hooks. Its parameters come from the buff's level.
#pragma once

class BuffInfo;
class AttackInfo;

class BuffBase {
  public:
    virtual ~BuffBase() = default;
    // attackInfo is set only by the hooks that have an attack.
    virtual void Apply(BuffInfo& buffInfo, const AttackInfo* attackInfo) = 0;
    // True for the effects that read the level parameters as property pairs, which the loader reads once.
    virtual bool ReadsPropertyPairs() const { return false; }
};
