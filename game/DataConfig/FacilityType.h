// The nine hub facilities, as the facility table and the saves name them.
#pragma once

#include "Tools/Util/EnumExtensions.h"

// The description text is the facility's name on screen.
enum class FacilityType {
    none = 0,
    server = 1,
    recruitmentOffice = 2,
    security = 3,
    bulletCarrier = 4,
    medical = 5,
    fitnessArea = 6,
    workbench = 7,
    oceanHeartExhibition = 8,
    secretHardDiskExhibition = 9,
};

RAID_ENUM_TABLE(FacilityType, {FacilityType::none, "none", "无"}, {FacilityType::server, "server", "服务器"},
                {FacilityType::recruitmentOffice, "recruitmentOffice", "招聘处"},
                {FacilityType::security, "security", "安保"},
                {FacilityType::bulletCarrier, "bulletCarrier", "弹挂"},
                {FacilityType::medical, "medical", "医疗"},
                {FacilityType::fitnessArea, "fitnessArea", "健身区"},
                {FacilityType::workbench, "workbench", "工作台"},
                {FacilityType::oceanHeartExhibition, "oceanHeartExhibition", "海洋之心展台"},
                {FacilityType::secretHardDiskExhibition, "secretHardDiskExhibition", "机密硬盘展台"});
