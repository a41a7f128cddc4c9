// The last raid choice, written when a raid starts and read back after the start-up load.
#pragma once

#include <nlohmann/json.hpp>

#include "DataConfig/WarType.h"

class SettingData {
  public:
    WarType warType = WarType::normal;
    bool isSolo = false;
    bool isRanked = false;
    bool isQuickSearch = false;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SettingData, warType, isSolo, isRanked, isQuickSearch)
