// One weapon of the weapon table, with the weapon kinds and firing modes.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "DataConfig/WeaponStats.h"
#include "Tools/Util/EnumExtensions.h"

// Defines a weapon row: two enums for weapon kind and firing mode, and a class that adds identity,
// assets and bullet-level columns to the fighting numbers inherited from WeaponStats. The record
// macro lists inherited and own members together, so one flat row fills both. Code that needs a
// value for a bullet level goes through the three getters, which settle what a level without a
// column means.
enum class WeaponType { 军刀 = 0, 冲锋枪 = 1, 步枪 = 2, 狙击枪 = 3, 手枪 = 4 };

// The names are the Chinese enumerator names themselves, so renaming an enumerator also means
// changing its text here, and tables using the old text would no longer match.
RAID_ENUM_TABLE(WeaponType, {WeaponType::军刀, "军刀", nullptr}, {WeaponType::冲锋枪, "冲锋枪", nullptr},
                {WeaponType::步枪, "步枪", nullptr}, {WeaponType::狙击枪, "狙击枪", nullptr},
                {WeaponType::手枪, "手枪", nullptr});
RAID_CONFIG_ENUM_JSON(WeaponType)

enum class AttackType { 军刀 = 0, 自动 = 1, N连发 = 2, 栓动 = 3 };

// Like WeaponType, this enum has no none member; value 0 is 军刀, which is also what a default
// WeaponConfig holds.
RAID_ENUM_TABLE(AttackType, {AttackType::军刀, "军刀", nullptr}, {AttackType::自动, "自动", nullptr},
                {AttackType::N连发, "N连发", nullptr}, {AttackType::栓动, "栓动", nullptr});
RAID_CONFIG_ENUM_JSON(AttackType)

class WeaponConfig : public WeaponStats {
  public:
    std::string weaponName;
    int32_t weaponId = 0;
    WeaponType weaponType = WeaponType::军刀;
    AttackType attackType = AttackType::军刀;
    float bulletSize = 0.0f;
    int32_t clipCapacity = 0;
    std::string skeletonAssetName;
    std::string attackAnimationName;
    std::string walkArmAnimationName;
    // Prices have columns for levels 2 to 6 only, while images and pellet counts cover 1 to 7;
    // GetBulletPrice answers 0 for the rest.
    int32_t lv2BulletPrice = 0;
    int32_t lv3BulletPrice = 0;
    int32_t lv4BulletPrice = 0;
    int32_t lv5BulletPrice = 0;
    int32_t lv6BulletPrice = 0;
    std::string lv1BulletImageSrc;
    std::string lv2BulletImageSrc;
    std::string lv3BulletImageSrc;
    std::string lv4BulletImageSrc;
    std::string lv5BulletImageSrc;
    std::string lv6BulletImageSrc;
    std::string lv7BulletImageSrc;
    // The raw column, where 0 means not filled in. Use GetBulletPelletCount for firing, because it
    // turns 0 into 1.
    int32_t lv1BulletPelletCount = 0;
    int32_t lv2BulletPelletCount = 0;
    int32_t lv3BulletPelletCount = 0;
    int32_t lv4BulletPelletCount = 0;
    int32_t lv5BulletPelletCount = 0;
    int32_t lv6BulletPelletCount = 0;
    int32_t lv7BulletPelletCount = 0;

    // Coins per shot; bullets of level 1 and 7 (and any other level) are free.
    int32_t GetBulletPrice(int32_t level) const;
    // The sprite of a bullet level; level 1's for any level outside 2..7.
    const std::string& GetBulletImageSrc(int32_t level) const;
    // Pellets per shot, at least 1.
    int32_t GetBulletPelletCount(int32_t level) const;
};

// Covers all the WeaponStats members as well as the ones declared here, in one flat list. A number
// added to WeaponStats must also be added here to be read from weapon rows, and in AddWeaponStats
// to be summed.
RAID_CONFIG_RECORD(WeaponConfig, weaponName, weaponId, weaponType, bodyAttack, armorAttack, attackRate,
                   attackType, bulletSize, attackRange, outofRangeAttackBonus, scatteringAngle, headShotRate,
                   headShotAttackBonus, limbsHitRate, limbsHitAttackBonus, attackingMoveSpeedInfluence,
                   runingShotDelay, triggerDelay, standingExtraAttackRange, standingExtraScatteringAngle,
                   clipCapacity, basicLoadBulletTime, loadBulletSpeed, skeletonAssetName, attackAnimationName,
                   walkArmAnimationName, lv2BulletPrice, lv3BulletPrice, lv4BulletPrice, lv5BulletPrice,
                   lv6BulletPrice, lv1BulletImageSrc, lv2BulletImageSrc, lv3BulletImageSrc, lv4BulletImageSrc,
                   lv5BulletImageSrc, lv6BulletImageSrc, lv7BulletImageSrc, lv1BulletPelletCount,
                   lv2BulletPelletCount, lv3BulletPelletCount, lv4BulletPelletCount, lv5BulletPelletCount,
                   lv6BulletPelletCount, lv7BulletPelletCount)
