// Reading a prop row (its throwable kind is a member-name cell) and the prop effect texts.
#include "DataConfig/PropConfig.h"

#include <charconv>

#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "engine/io/JsonOrderedObject.h"

namespace {
// Shortest text that reads back as the same float: 50 -> "50", 12.5 -> "12.5".
std::string FloatText(float number) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is cut at result.ptr. The shortest form
    // of a float, sign and exponent included, fits easily in 32 characters. This overload picks
    // the shorter of plain and exponent notation, so 100000 becomes "1e+05".
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    return std::string(buffer, result.ptr);
}
}  // namespace

// The flag makes the match ignore letter case, so "GRENADE" gives grenade. The text "none" and an
// unknown text both give none, and a caller cannot tell them apart.
AmmunitionType PropConfig::ParseAmmunitionType(std::string_view text) {
    return EnumExtensions::TryParse<AmmunitionType>(text, true).value_or(AmmunitionType::none);
}

// propType decides which member matters: throwables use ammunitionType and ignore value, while
// healing and armour repair print value. A 治疗 prop with value 50 gives "血量恢复：50"; the kinds
// without a case give an empty text.
std::string PropConfig::GetPropEffectDescription() const {
    switch (propType) {
        case PropType::投掷物:
            return GetAmmunitionTypeDescription(ammunitionType);
        case PropType::治疗:
            return "血量恢复：" + FloatText(value);
        case PropType::护甲维修:
            return "护甲恢复：" + FloatText(value);
        default:
            return "";
    }
}

// The damage, delays and durations are fixed text, not taken from the prop row, so changing a
// prop's value does not change them. none also lands in the default text.
std::string PropConfig::GetAmmunitionTypeDescription(AmmunitionType ammunitionType) {
    switch (ammunitionType) {
        case AmmunitionType::molotovCocktail:
            return "落地瞬发，每秒对腿部造成20伤害，共四次。";
        case AmmunitionType::flashBomb:
            return "落地瞬发，使敌人命中率降低30%，持续3s。";
        case AmmunitionType::grenade:
            return "落地后2s爆炸，对腿部和胸部都造成100伤害。";
        case AmmunitionType::bangSnap:
            return "落地瞬发，对胸部和头部都造成120伤害。";
        case AmmunitionType::highExplosiveShell:
            return "落地后0.5s爆炸，使敌人眩晕0.7s。";
        default:
            return "暂时不想发挥的投掷物";
    }
}

template <typename Row>
void ReadConfigRow(const Row& j, PropConfig& config) {
    // A freshly built prop supplies the fallback for each column, so the defaults are stated once,
    // in the class.
    PropConfig defaults;
    ConfigCellReader::Read(j, "propName", config.propName, defaults.propName);
    ConfigCellReader::Read(j, "propId", config.propId, defaults.propId);
    ConfigCellReader::Read(j, "level", config.level, defaults.level);
    ConfigCellReader::Read(j, "propType", config.propType, defaults.propType);
    // Set before the cell is looked at, so a missing cell or one that is not text ends as none
    // even when config held another kind before.
    config.ammunitionType = AmmunitionType::none;
    // A name that is no kind reads as none without a word; a cell that is no name at all is a
    // mistake in the table and is named.
    auto cell = ConfigCellReader::FindCell(j, "ammunitionType");
    if (cell && cell->is_string())
        config.ammunitionType = PropConfig::ParseAmmunitionType(ConfigCellReader::Text(*cell));
    else if (cell)
        ConfigReadReport::Report("ammunitionType", cell->dump(),
                                 "投掷物种类应填名称，实为 " + cell->dump() + "，按 none 读取");
    ConfigCellReader::Read(j, "value", config.value, defaults.value);
    ConfigCellReader::Read(j, "imgSrc", config.imgSrc, defaults.imgSrc);
}

void from_json(const nlohmann::json& j, PropConfig& config) {
    ReadConfigRow(j, config);
}

// The template body is visible only in this source file, so each row type needs its instantiation
// here; another row type would compile against the header and then fail to link.
template void ReadConfigRow(const nlohmann::json&, PropConfig&);
template void ReadConfigRow(const engine::JsonOrderedObject&, PropConfig&);

void to_json(nlohmann::json& j, const PropConfig& config) {
    j = nlohmann::json{{"propName", config.propName},
                       {"propId", config.propId},
                       {"level", config.level},
                       {"propType", config.propType},
                       {"ammunitionType", EnumExtensions::GetName(config.ammunitionType)},
                       {"value", config.value},
                       {"imgSrc", config.imgSrc}};
}
