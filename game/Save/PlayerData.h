// A snapshot of one player's raid loadout: standing, weapon, worn pieces and carried item ids.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DataConfig/WarType.h"
#include "Tools/Schema/RecordCodec.h"

class PlayerData {
  public:
    std::string nickName = "砂砂";
    int levelIndex = 0;  // the raid level the snapshot belongs to
    WarType warType = WarType::none;
    int tier = 0;
    int tierLevel = 0;
    int tierScore = 0;
    int playerLevel = 0;  // the loadout's average equipment level, rounded
    int weaponId = 0;
    std::vector<int> accessoryIds;
    std::vector<int> propIds;
    int armorId = 0;
    int helmetId = 0;
    int cuishId = 0;
    int backpackId = 0;
    std::vector<int> backpackItemIds;
    std::vector<int> safeBoxItemIds;

    // Average item level of the weapon, accessories and worn pieces; NaN when none is known.
    float GetEquipmentAverageLevel() const;
};

template <>
struct RecordSchema<PlayerData> {
    static constexpr auto fields = std::tuple{
        RecordField("nickName", &PlayerData::nickName),
        RecordField("levelIndex", &PlayerData::levelIndex),
        RecordField("warType", &PlayerData::warType, ValueRule::Between(0, 3)),
        RecordField("tier", &PlayerData::tier),
        RecordField("tierLevel", &PlayerData::tierLevel),
        RecordField("tierScore", &PlayerData::tierScore),
        // The loadout's average equipment level: 0 when nothing counted is worn.
        RecordField("playerLevel", &PlayerData::playerLevel, ValueRule::AtLeast(0)),
        RecordField("weaponId", &PlayerData::weaponId),
        RecordField("accessoryIds", &PlayerData::accessoryIds),
        RecordField("propIds", &PlayerData::propIds),
        RecordField("armorId", &PlayerData::armorId),
        RecordField("helmetId", &PlayerData::helmetId),
        RecordField("cuishId", &PlayerData::cuishId),
        RecordField("backpackId", &PlayerData::backpackId),
        RecordField("backpackItemIds", &PlayerData::backpackItemIds),
        RecordField("safeBoxItemIds", &PlayerData::safeBoxItemIds),
    };
};

RAID_RECORD_JSON(PlayerData)

void to_json(nlohmann::json& j, const std::shared_ptr<PlayerData>& p);
void from_json(const nlohmann::json& j, std::shared_ptr<PlayerData>& p);
