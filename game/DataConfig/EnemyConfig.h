// One enemy kind of the enemy table (the teammate is drawn from it too), with the enemy kinds.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "Tools/Util/EnumExtensions.h"

enum class EnemyType { 普通 = 0, 盾兵 = 1, 机枪兵 = 2, boss = 3 };

RAID_ENUM_TABLE(EnemyType, {EnemyType::普通, "普通", nullptr}, {EnemyType::盾兵, "盾兵", nullptr},
                {EnemyType::机枪兵, "机枪兵", nullptr}, {EnemyType::boss, "boss", nullptr});
RAID_CONFIG_ENUM_JSON(EnemyType)

class EnemyConfig {
  public:
    std::string enemyName;  // also its object template
    int32_t enemyId = 0;
    int32_t level = 0;
    EnemyType enemyType = EnemyType::普通;
    float basicMoveSpeed = 0.0f;
    int32_t weaponId = 0;
    std::string accessoryEquipmentString;  // list cell of accessory ids
    std::vector<int32_t> accessoryIdList;
    std::string propString;  // list cell of prop ids
    std::vector<int32_t> propIdList;
    int32_t helmetId = 0;
    int32_t armorId = 0;
    int32_t cuishId = 0;
    int32_t backpackId = 0;
    int32_t hp = 0;
    int32_t armor = 0;
    float headShotHurtDiscount = 0.0f;
    float limbsHitHurtDiscount = 0.0f;
    int32_t bulletLevel = 0;

    // Tolerant: a bad entry ends that list where it stands, with an error log line.
    void Init();

    static std::vector<int32_t> ParseTolerantList(std::string_view cellName, std::string_view text);
};

RAID_CONFIG_RECORD(EnemyConfig, enemyName, enemyId, level, enemyType, basicMoveSpeed, weaponId,
                   accessoryEquipmentString, propString, helmetId, armorId, cuishId, backpackId, hp, armor,
                   headShotHurtDiscount, limbsHitHurtDiscount, bulletLevel)
