// Property pairs of a buff level applied to the carrier, recorded so the buff can be undone exactly.
#include "Role/Buff/AddPropertyValue.h"

#include <string>

#include "Role/Buff/BuffInfo.h"
#include "Role/RoleProperty.h"
#include "Tools/Parse/ParseToDictionary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AddPropertyValue::Apply(BuffInfo& buffInfo, const AttackInfo* /*attackInfo*/) {
    ApplyPairs(buffInfo, 1.0f, "AddPropertyValue");
}

void AddPropertyValue::ApplyPairs(BuffInfo& buffInfo, float sign, std::string_view effectName) {
    engine::GameObject* carrier = buffInfo.carrier.Get();
    RoleProperty* roleProperty = carrier ? carrier->GetComponent<RoleProperty>() : nullptr;
    if (!roleProperty) return;
    OrderedDictionary<std::string, float> pairs;
    try {
        pairs = ParseToDictionary::Parse<std::string, float>(buffInfo.GetParams());
    } catch (const std::exception& e) {
        const std::string buffName = buffInfo.buffConfig ? buffInfo.buffConfig->buffName : std::string();
        engine::Log::Error(buffName + "的" + std::to_string(buffInfo.buffLevel) + "级的" +
                           std::string(effectName) + " 参数配置错误" + e.what());
        return;
    }
    for (const auto& [key, value] : pairs) {
        if (!RoleProperty::IsPropertyKey(key)) continue;
        const int64_t amount = RoleProperty::PropertyAmount(key, value * sign);
        roleProperty->AddPropertyAmount(key, amount);
        buffInfo.RecordPropertyChange(key, amount);
    }
}
