// One task's progress record; it exists only once a task was accepted, advanced or completed.
#pragma once

#include <nlohmann/json.hpp>

#include "Tools/Schema/RecordCodec.h"
#include "Tools/Util/EnumExtensions.h"

// Records how far one task has come, as a stage and a count, and describes that record for the
// JSON codec. The enum gives the stages, TaskData holds the values, and the schema names each
// saved field and limits the stage to known numbers.
enum class TaskStatuType {
    unlock = 0,
    acceptable = 1,
    inProgress = 2,
    rewardable = 3,
    completed = 4,
};

RAID_ENUM_TABLE(TaskStatuType, {TaskStatuType::unlock, "unlock", nullptr},
                {TaskStatuType::acceptable, "acceptable", nullptr},
                {TaskStatuType::inProgress, "inProgress", nullptr},
                {TaskStatuType::rewardable, "rewardable", nullptr},
                {TaskStatuType::completed, "completed", nullptr});

class TaskData {
  public:
    int taskId = 0;
    TaskStatuType taskStatuType = TaskStatuType::unlock;
    int progress = 0;  // counted toward the task's needCount

    TaskData() = default;
    TaskData(int taskId, TaskStatuType taskStatuType, int progress)
        : taskId(taskId), taskStatuType(taskStatuType), progress(progress) {}
};

template <>
struct RecordSchema<TaskData> {
    // The range 0 to 4 mirrors the first and last TaskStatuType values; a stage numbered 5 would
    // need the upper limit raised here and a name in the enum table.
    static constexpr auto fields = std::tuple{
        RecordField("taskId", &TaskData::taskId),
        RecordField("taskStatuType", &TaskData::taskStatuType, ValueRule::Between(0, 4)),
        RecordField("progress", &TaskData::progress),
    };
};

RAID_RECORD_JSON(TaskData)
