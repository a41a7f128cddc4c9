// The negated pairs of a buff level; paired with AddPropertyValue on creation it balances each stack.
#include "Role/Buff/SubPropertyValue.h"

#include "Role/Buff/AddPropertyValue.h"

void SubPropertyValue::Apply(BuffInfo& buffInfo, const AttackInfo* /*attackInfo*/) {
    AddPropertyValue::ApplyPairs(buffInfo, -1.0f, "SubPropertyValue");
}
