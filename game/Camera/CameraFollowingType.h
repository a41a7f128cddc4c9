// Follow modes of the world camera.
#pragma once

#include "Tools/Util/EnumExtensions.h"

// Selects how the follow camera picks its target; exitSearch is a timed glide that ends by
// switching itself to battle or trainingRoom, while the other modes hold until set again.
enum class CameraFollowingType {
    battle = 0,
    search = 1,
    exitSearch = 2,
    secretService = 3,
    trainingRoom = 4,
};

RAID_ENUM_TABLE(CameraFollowingType, {CameraFollowingType::battle, "battle", nullptr},
                {CameraFollowingType::search, "search", nullptr},
                {CameraFollowingType::exitSearch, "exitSearch", nullptr},
                {CameraFollowingType::secretService, "secretService", nullptr},
                {CameraFollowingType::trainingRoom, "trainingRoom", nullptr});
