// What an exit of a raid level does: lead to the next level or end the raid by evacuation.
#pragma once

#include "Tools/Util/EnumExtensions.h"

enum class ExitType { nextLevel = 0, evacuationPoint = 1 };

RAID_ENUM_TABLE(ExitType, {ExitType::nextLevel, "nextLevel", nullptr},
                {ExitType::evacuationPoint, "evacuationPoint", nullptr});
