// One active buff on a role: its definition, level, stacks, timers, carrier and giver.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DataConfig/BuffConfig.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class BuffInfo {
  public:
    // Net change one property key received through this buff; a ban counts its ban calls.
    struct AppliedProperty {
        BuffPropertyKey key;
        int64_t amount = 0;
    };

    const BuffConfig* buffConfig = nullptr;  // shared definition, owned by DataConfigManager
    int32_t buffLevel = 1;
    int32_t curStack = 0;
    float curDuration = 0.0f;
    float curTickTime = 0.0f;  // 0 for a new buff, so it ticks in its first frame
    engine::Ref<engine::GameObject> carrier;
    engine::Ref<engine::GameObject> giver;  // may be empty; credited with the damage of its effects
    // What the property effects changed on the carrier, so the last removal can undo it exactly.
    std::vector<AppliedProperty> appliedProperties;

    // The parameter text of the buff's level; empty when the definition has none for it.
    const std::string& GetParams() const;
    // The property pairs read at load for the buff's level; null when the definition has none for it.
    const std::vector<BuffConfig::PropertyPair>* GetProperties() const;
    int32_t BuffId() const { return buffConfig ? buffConfig->buffId : 0; }
    void RecordPropertyChange(BuffPropertyKey key, int64_t amount);
};
