// The kinds of ranking the rank lists compare, each answered by the local player records.
#pragma once

#include "Tools/Util/EnumExtensions.h"

enum class RankType {
    none = 0,
    level = 1,
    tier = 2,
    collection = 3,
};

RAID_ENUM_TABLE(RankType, {RankType::none, "none", nullptr}, {RankType::level, "level", nullptr},
                {RankType::tier, "tier", nullptr}, {RankType::collection, "collection", nullptr});
