// The kinds of ranking the rank lists compare, each answered by the local player records; the
// description text is the rank list's tab label.
#pragma once

#include "Tools/Util/EnumExtensions.h"

enum class RankType {
    none = 0,
    level = 1,
    tier = 2,
    collection = 3,
};

RAID_ENUM_TABLE(RankType, {RankType::none, "none", "未知"}, {RankType::level, "level", "等级"},
                {RankType::tier, "tier", "段位"}, {RankType::collection, "collection", "收藏"});
