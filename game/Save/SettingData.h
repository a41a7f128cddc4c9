// The last raid choice, written when a raid starts and read back after the start-up load.
#pragma once

#include <nlohmann/json.hpp>

#include "DataConfig/WarType.h"
#include "Tools/Schema/RecordCodec.h"

class SettingData {
  public:
    WarType warType = WarType::normal;
    bool isSolo = false;
    bool isRanked = false;
    bool isQuickSearch = false;
};

template <>
struct RecordSchema<SettingData> {
    static constexpr auto fields = std::tuple{
        RecordField("warType", &SettingData::warType, ValueRule::Between(0, 3)),
        RecordField("isSolo", &SettingData::isSolo),
        RecordField("isRanked", &SettingData::isRanked),
        RecordField("isQuickSearch", &SettingData::isQuickSearch),
    };
};

RAID_RECORD_JSON(SettingData)
