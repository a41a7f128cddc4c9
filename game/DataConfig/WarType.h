// The raid difficulty; read from the task table and stored in the raid settings and snapshots.
#pragma once

#include "DataConfig/ConfigReadReport.h"
#include "Tools/Util/EnumExtensions.h"

enum class WarType { none = 0, normal = 1, secret = 2, topSecret = 3 };

RAID_ENUM_TABLE(WarType, {WarType::none, "none", nullptr}, {WarType::normal, "normal", nullptr},
                {WarType::secret, "secret", nullptr}, {WarType::topSecret, "topSecret", nullptr});
RAID_CONFIG_ENUM_JSON(WarType)
