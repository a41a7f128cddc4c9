// The zone of a role that a hit lands on; also the type of the armour table's protected-part column.
#pragma once

#include "DataConfig/ConfigReadReport.h"
#include "Tools/Util/EnumExtensions.h"

enum class HumanBodyPart { 头部 = 0, 躯干 = 1, 四肢 = 2 };

RAID_ENUM_TABLE(HumanBodyPart, {HumanBodyPart::头部, "头部", nullptr}, {HumanBodyPart::躯干, "躯干", nullptr},
                {HumanBodyPart::四肢, "四肢", nullptr});
RAID_CONFIG_ENUM_JSON(HumanBodyPart)
