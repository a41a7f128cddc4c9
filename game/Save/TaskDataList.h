// The player's task progress: one record per task that was accepted, advanced or completed;
// the status of every other task is derived from its predecessor chain.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "DataConfig/TaskData.h"
#include "Tools/Schema/RecordCodec.h"

class TaskDataList {
  public:
    std::vector<TaskData> taskDataList;

    // The first record with that id, or null. The pointer lives until the list changes.
    TaskData* GetTaskData(int taskId);
    const TaskData* GetTaskData(int taskId) const;
    int GetTaskProgress(int taskId) const;
    TaskStatuType GetTaskStatuType(int taskId) const;
    void AcceptTask(int taskId);
    // True when the task has just become rewardable.
    bool AddTaskProgress(int taskId, int progress);
    void CompleteTask(int taskId);
    // The share of rewardable or completed tasks among all rows of the task table.
    float GetTotalTaskProgress() const;

  private:
    // Broken chains (missing rows, cycles) are logged once per task, not on every redraw.
    mutable std::set<int> reportedBrokenTaskIds;
    void ReportBrokenTask(int taskId, const char* reason) const;
};

template <>
struct RecordSchema<TaskDataList> {
    static constexpr auto fields = std::tuple{
        RecordField("taskDataList", &TaskDataList::taskDataList),
    };
};

RAID_RECORD_JSON(TaskDataList)
