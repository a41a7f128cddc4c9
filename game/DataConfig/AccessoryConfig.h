// One weapon accessory of the accessory table; its stat columns are added to the weapon's.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "DataConfig/WeaponStats.h"
#include "Tools/Util/EnumExtensions.h"

// Holds one accessory row, filled cell by cell through the strict table reader. The shared stat
// columns live in the base class, so the record list at the end mixes inherited fields with those
// declared here. That one list drives both reading from and writing to JSON.
enum class AccessoryType {
    none = 0,
    弹夹 = 1,
    瞄准镜 = 2,
    后握把 = 3,
    前握把 = 4,
    枪管 = 5,
    枪托 = 6,
    枪口 = 7,
    战术配件 = 8
};

RAID_ENUM_TABLE(AccessoryType, {AccessoryType::none, "none", nullptr}, {AccessoryType::弹夹, "弹夹", nullptr},
                {AccessoryType::瞄准镜, "瞄准镜", nullptr}, {AccessoryType::后握把, "后握把", nullptr},
                {AccessoryType::前握把, "前握把", nullptr}, {AccessoryType::枪管, "枪管", nullptr},
                {AccessoryType::枪托, "枪托", nullptr}, {AccessoryType::枪口, "枪口", nullptr},
                {AccessoryType::战术配件, "战术配件", nullptr});
RAID_CONFIG_ENUM_JSON(AccessoryType)

class AccessoryConfig : public WeaponStats {
  public:
    std::string accessoryName;
    int32_t accessoryId = 0;
    // A number in this cell must be a member's: 8 is accepted, 9 throws ConfigCellError.
    AccessoryType accessoryType = AccessoryType::none;
    float clipCapacityInfluence = 0.0f;
    std::string imgSrc;
};

// Each name is also the column's key, so renaming a field renames its column, and a field left out
// is neither read nor written.
RAID_CONFIG_RECORD(AccessoryConfig, accessoryName, accessoryId, accessoryType, bodyAttack, armorAttack,
                   attackRate, attackRange, outofRangeAttackBonus, scatteringAngle, headShotRate,
                   headShotAttackBonus, limbsHitRate, limbsHitAttackBonus, attackingMoveSpeedInfluence,
                   runingShotDelay, triggerDelay, standingExtraAttackRange, standingExtraScatteringAngle,
                   clipCapacityInfluence, basicLoadBulletTime, loadBulletSpeed, imgSrc)
