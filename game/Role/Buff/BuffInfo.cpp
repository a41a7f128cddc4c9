// Parameter lookup and the property ledger of one active buff.
#include "Role/Buff/BuffInfo.h"

// Levels count from 1 and the list from 0: level 3 of a three-level buff reads index 2, while
// level 0 or 4 yields the static empty string, so the returned reference stays valid.
const std::string& BuffInfo::GetParams() const {
    static const std::string empty;
    if (!buffConfig || buffLevel < 1 || buffLevel > static_cast<int32_t>(buffConfig->buffParams.size()))
        return empty;
    return buffConfig->buffParams[static_cast<size_t>(buffLevel - 1)];
}

const std::vector<BuffConfig::PropertyPair>* BuffInfo::GetProperties() const {
    if (!buffConfig || buffLevel < 1 || buffLevel > static_cast<int32_t>(buffConfig->buffProperties.size()))
        return nullptr;
    return &buffConfig->buffProperties[static_cast<size_t>(buffLevel - 1)];
}

// Keeps one entry per key, so amounts add up: +5, +5 and -5 leave 5, which is what
// BuffMoudle::UndoProperties later takes back.
void BuffInfo::RecordPropertyChange(BuffPropertyKey key, int64_t amount) {
    for (auto& applied : appliedProperties) {
        if (applied.key == key) {
            applied.amount += amount;
            return;
        }
    }
    appliedProperties.push_back({key, amount});
}
