// Damage over time of a buff, credited to the buff's giver.
#include "Role/Buff/GetDamageApply.h"

#include <charconv>

#include "Role/AttackInfo.h"
#include "Role/Buff/BuffInfo.h"
#include "Role/RoleProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// Returns a view into the caller's text, which must outlive it; only spaces and tabs are cut.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<GetDamageApply::DamageParams> GetDamageApply::ParseParams(std::string_view params,
                                                                        std::string& error) {
    // Only the first comma splits the text: "bleed, 5" gives "bleed" and "5", while "bleed,5,6"
    // leaves "5,6", which fails as an amount.
    const size_t comma = params.find(',');
    if (comma == std::string_view::npos) {
        error = "缺少逗号: \"" + std::string(params) + "\"";
        return std::nullopt;
    }
    const std::string_view typeText = Trim(params.substr(0, comma));
    const std::string_view amountText = Trim(params.substr(comma + 1));
    DamageParams result;
    auto type = EnumExtensions::TryParse<AttackEntityType>(typeText, false);
    if (!type) {
        error = "未知的伤害类型: \"" + std::string(typeText) + "\"";
        return std::nullopt;
    }
    result.attackEntityType = *type;
    const char* end = amountText.data() + amountText.size();
    auto [rest, code] = std::from_chars(amountText.data(), end, result.amount);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // is compared as well: "5x" reads 5 but is refused. A number too large for int comes back as
    // an error code.
    if (code != std::errc() || rest != end || amountText.empty()) {
        error = "伤害数值不是整数: \"" + std::string(amountText) + "\"";
        return std::nullopt;
    }
    return result;
}

void GetDamageApply::Apply(BuffInfo& buffInfo, const AttackInfo* /*attackInfo*/) {
    engine::GameObject* carrier = buffInfo.carrier.Get();
    if (!carrier) return;
    std::string error;
    // Read again on each call, so a new level counts at once. A level without parameters gives an
    // empty text, which has no comma and ends in the logged error without damage.
    auto params = ParseParams(buffInfo.GetParams(), error);
    if (!params) {
        const std::string buffName = buffInfo.buffConfig ? buffInfo.buffConfig->buffName : std::string();
        engine::Log::Error(buffName + "的" + std::to_string(buffInfo.buffLevel) +
                           "级的GetDamageApply 参数配置错误" + error);
        return;
    }
    AttackInfo attack;
    attack.attacker = buffInfo.giver;
    attack.target = carrier;
    attack.attackEntityType = params->attackEntityType;
    attack.attackBodyPart = HumanBodyPart::躯干;
    // An amount of 5 with 3 stacks deals 15. When run as the OnRemove effect of a subStack buff's
    // last stack, the count is already 0 and so is the damage.
    attack.bodyAttack = params->amount * buffInfo.curStack;

    // Straight to the carrier's numbers until the battle manager routes hits.
    RoleProperty* roleProperty = carrier->GetComponent<RoleProperty>();
    if (!roleProperty) return;
    roleProperty->TakeDamage(attack);
}
