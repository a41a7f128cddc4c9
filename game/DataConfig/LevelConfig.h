// One level of a raid; the same record serves the normal, secret and top-secret level tables.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "DataConfig/ConfigCellReader.h"

class LevelConfig {
  public:
    int32_t levelIndex = 0;  // from 1
    bool isEvacuationPoint = false;
    std::string containerLevels;  // list cell: quality of each container, in placement order
    std::vector<int32_t> containerLevelList;
    std::string enemyLevels;  // list cell: one level per enemy spawned
    std::vector<int32_t> enemyLevelList;
    int32_t safeBoxLevel = 0;  // above 0: the third container is a safe of this quality

    // Strict: an empty cell, an empty entry or a entry that is not an integer throws
    // std::invalid_argument naming the cell, and the whole load stops.
    void Init();

    static std::vector<int32_t> ParseStrictList(std::string_view cellName, std::string_view text);
};

RAID_CONFIG_RECORD(LevelConfig, levelIndex, isEvacuationPoint, containerLevels, enemyLevels, safeBoxLevel)
