// Property pairs of a buff level applied to the carrier, recorded so the buff can be undone exactly.
#include "Role/Buff/AddPropertyValue.h"

#include <string>

#include "Role/Buff/BuffInfo.h"
#include "Role/RoleProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AddPropertyValue::Apply(BuffInfo& buffInfo, const AttackInfo* /*attackInfo*/) {
    ApplyPairs(buffInfo, 1.0f, "AddPropertyValue");
}

void AddPropertyValue::ApplyPairs(BuffInfo& buffInfo, float sign, std::string_view effectName) {
    engine::GameObject* carrier = buffInfo.carrier.Get();
    RoleProperty* roleProperty = carrier ? carrier->GetComponent<RoleProperty>() : nullptr;
    if (!roleProperty) return;
    const std::vector<BuffConfig::PropertyPair>* pairs = buffInfo.GetProperties();
    if (!pairs) {
        // The loader reads the pairs of every level; a definition made without it would change nothing.
        if (!buffInfo.GetParams().empty()) {
            const std::string buffName = buffInfo.buffConfig ? buffInfo.buffConfig->buffName : std::string();
            engine::Log::Error(buffName + "的" + std::to_string(buffInfo.buffLevel) + "级的" +
                               std::string(effectName) + " 参数未在加载时读取");
        }
        return;
    }
    for (const auto& [key, value] : *pairs) {
        const int64_t amount = RoleProperty::PropertyAmount(key, value * sign);
        roleProperty->AddPropertyAmount(key, amount);
        buffInfo.RecordPropertyChange(key, amount);
    }
}
