// One prop of the prop table (throwables and consumables), with the prop and throwable kinds.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "DataConfig/ConfigReadReport.h"
#include "Tools/Util/EnumExtensions.h"

enum class PropType { none = 0, 投掷物 = 1, 治疗 = 2, 护甲维修 = 3, 止痛药 = 4, 手术包 = 5 };

RAID_ENUM_TABLE(PropType, {PropType::none, "none", nullptr}, {PropType::投掷物, "投掷物", nullptr},
                {PropType::治疗, "治疗", nullptr}, {PropType::护甲维修, "护甲维修", nullptr},
                {PropType::止痛药, "止痛药", nullptr}, {PropType::手术包, "手术包", nullptr});
RAID_CONFIG_ENUM_JSON(PropType)

// The description of a throwable kind is also the name of its projectile template.
enum class AmmunitionType {
    none = 0,
    molotovCocktail = 1,
    flashBomb = 2,
    grenade = 3,
    bangSnap = 4,
    highExplosiveShell = 5
};

RAID_ENUM_TABLE(AmmunitionType, {AmmunitionType::none, "none", nullptr},
                {AmmunitionType::molotovCocktail, "molotovCocktail", "燃烧瓶"},
                {AmmunitionType::flashBomb, "flashBomb", "闪光弹"},
                {AmmunitionType::grenade, "grenade", "手雷"}, {AmmunitionType::bangSnap, "bangSnap", "摔炮"},
                {AmmunitionType::highExplosiveShell, "highExplosiveShell", "震撼弹"});
RAID_CONFIG_ENUM_JSON(AmmunitionType)

class PropConfig {
  public:
    std::string propName;
    int32_t propId = 0;
    int32_t level = 0;
    PropType propType = PropType::none;
    AmmunitionType ammunitionType = AmmunitionType::none;  // read from a member-name cell
    float value = 0.0f;  // healing or repair points, or uses; truncated it is a new item's durability
    std::string imgSrc;

    // The member-name cell: any letter case; a text naming no member is `none`, without a log line.
    static AmmunitionType ParseAmmunitionType(std::string_view text);

    std::string GetPropEffectDescription() const;
    static std::string GetAmmunitionTypeDescription(AmmunitionType ammunitionType);
};

// Made for nlohmann::json and engine::JsonOrderedObject rows.
template <typename Row>
void ReadConfigRow(const Row& row, PropConfig& config);
void from_json(const nlohmann::json& j, PropConfig& config);
void to_json(nlohmann::json& j, const PropConfig& config);
