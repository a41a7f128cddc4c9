// A snapshot of one player's raid loadout: standing, weapon, worn pieces and carried item ids.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DataConfig/WarType.h"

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

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlayerData, nickName, levelIndex, warType, tier, tierLevel,
                                                tierScore, playerLevel, weaponId, accessoryIds, propIds,
                                                armorId, helmetId, cuishId, backpackId, backpackItemIds,
                                                safeBoxItemIds)

void to_json(nlohmann::json& j, const std::shared_ptr<PlayerData>& p);
void from_json(const nlohmann::json& j, std::shared_ptr<PlayerData>& p);
