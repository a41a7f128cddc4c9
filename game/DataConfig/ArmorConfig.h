// One helmet, body armour or leg armour of the armour table, with the armour slots.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "DataConfig/HumanBodyPart.h"
#include "Tools/Util/EnumExtensions.h"

enum class ArmorType { 防弹衣 = 0, 头盔 = 1, 腿甲 = 2 };

RAID_ENUM_TABLE(ArmorType, {ArmorType::防弹衣, "防弹衣", "防弹衣"}, {ArmorType::头盔, "头盔", "头盔"},
                {ArmorType::腿甲, "腿甲", "腿甲"});
RAID_CONFIG_ENUM_JSON(ArmorType)

class ArmorConfig {
  public:
    std::string armorName;
    int32_t armorId = 0;
    int32_t level = 0;  // compared with bullet levels by the fight
    ArmorType armorType = ArmorType::防弹衣;
    HumanBodyPart protectedBodyPart = HumanBodyPart::头部;
    // Body armour: armour points; helmet and leg armour: the hurt discount. Also a new item's durability.
    float armorValue = 0.0f;
    float dizziedPossibilityInfluence = 0.0f;
    float legFracturePossibilityInfluence = 0.0f;
    float bleedPossibilityInfluence = 0.0f;
    int32_t armorRepairConsume = 0;  // repair points per armour point restored in a raid
    int32_t armorRepairLoss = 0;     // maximum durability lost by each repair
    std::string imgSrc;
    std::string skeletonAssetName;
    std::string skeletonAssetName2;  // body armour's abdomen guard
};

RAID_CONFIG_RECORD(ArmorConfig, armorName, armorId, level, armorType, protectedBodyPart, armorValue,
                   dizziedPossibilityInfluence, legFracturePossibilityInfluence, bleedPossibilityInfluence,
                   armorRepairConsume, armorRepairLoss, imgSrc, skeletonAssetName, skeletonAssetName2)
