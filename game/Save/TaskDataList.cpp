// The player's task progress and the status rule for tasks that have no record yet.
#include "Save/TaskDataList.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Services/DataConfigManager.h"
#include "engine/core/Log.h"

namespace {

// A missing manager and an unknown task both come back as null, so callers handle them alike.
const TaskConfig* FindTaskConfig(int taskId) {
    auto* manager = DataConfigManager::Instance();
    return manager ? manager->GetTaskConfig(taskId) : nullptr;
}

std::optional<int> PredecessorOf(const TaskConfig& config) {
    return config.predecessorTaskId;
}

// A rewardable task already counts, so the next task opens before the reward is collected.
bool IsFinished(TaskStatuType status) {
    return status == TaskStatuType::completed || status == TaskStatuType::rewardable;
}

}  // namespace

TaskData* TaskDataList::GetTaskData(int taskId) {
    for (auto& data : taskDataList)
        if (data.taskId == taskId) return &data;
    return nullptr;
}

const TaskData* TaskDataList::GetTaskData(int taskId) const {
    for (auto& data : taskDataList)
        if (data.taskId == taskId) return &data;
    return nullptr;
}

int TaskDataList::GetTaskProgress(int taskId) const {
    const TaskData* data = GetTaskData(taskId);
    return data ? data->progress : 0;
}

void TaskDataList::ReportBrokenTask(int taskId, const char* reason) const {
    // insert tells whether the id is new. The set is mutable so that the const status query can
    // remember what it logged.
    if (!reportedBrokenTaskIds.insert(taskId).second) return;
    engine::Log::Error(std::string("[TaskDataList] 任务前置链无效，按未解锁处理 taskId=") +
                       std::to_string(taskId) + " " + reason);
}

TaskStatuType TaskDataList::GetTaskStatuType(int taskId) const {
    // Walk the predecessor chain up to a task whose status is known, then fold back down.
    // A chain that loops or names a missing row leaves the tasks behind it locked.
    std::vector<int> chain{taskId};
    // Despite its name, unlock is the locked state here: it is the result while the predecessor is
    // not finished.
    TaskStatuType status = TaskStatuType::unlock;
    while (true) {
        int current = chain.back();
        // A saved record ends the walk: its status stands, and its own predecessors are not looked
        // at.
        if (const TaskData* data = GetTaskData(current)) {
            status = data->taskStatuType;
            break;
        }
        const TaskConfig* config = FindTaskConfig(current);
        if (!config) {
            ReportBrokenTask(current, "(任务表中没有此任务)");
            status = TaskStatuType::unlock;
            break;
        }
        std::optional<int> predecessor = PredecessorOf(*config);
        if (!predecessor) {
            status = TaskStatuType::acceptable;
            break;
        }
        // Checked before the push, so the chain holds no id twice and the walk must end. With 1
        // and 2 naming each other, the walk from 1 stops at 2 and both count as locked.
        if (std::find(chain.begin(), chain.end(), *predecessor) != chain.end()) {
            ReportBrokenTask(current, "(前置任务成环)");
            status = TaskStatuType::unlock;
            break;
        }
        chain.push_back(*predecessor);
    }
    // Starts at the entry before the last, whose status is known, and steps back to the asked
    // task. For chain {30, 20, 10} with 10 completed, 20 becomes acceptable and 30 locked, because
    // acceptable is not finished. A chain of one skips the loop and keeps its status.
    for (size_t i = chain.size() - 1; i-- > 0;)
        status = IsFinished(status) ? TaskStatuType::acceptable : TaskStatuType::unlock;
    return status;
}

void TaskDataList::AcceptTask(int taskId) {
    if (TaskData* data = GetTaskData(taskId)) {
        if (data->taskStatuType == TaskStatuType::acceptable) data->taskStatuType = TaskStatuType::inProgress;
        return;
    }
    // Without a record the status comes from the chain; a locked task gets no record.
    if (GetTaskStatuType(taskId) == TaskStatuType::acceptable)
        taskDataList.emplace_back(taskId, TaskStatuType::inProgress, 0);
}

bool TaskDataList::AddTaskProgress(int taskId, int progress) {
    TaskData* data = GetTaskData(taskId);
    if (data) {
        // Once rewardable or completed, a task takes no more progress, so the caller sees true
        // only on the change itself.
        if (data->taskStatuType != TaskStatuType::inProgress) return false;
        data->progress += progress;
    } else {
        taskDataList.emplace_back(taskId, TaskStatuType::inProgress, progress);
        // Taken after the insertion, since growing the vector may move its elements.
        data = &taskDataList.back();
    }
    const TaskConfig* config = FindTaskConfig(taskId);
    // Without a table row there is no goal to compare with; the progress added above is kept.
    if (!config) return false;
    // Progress is not capped at the goal: 3 plus 4 against a needCount of 5 stores 7 and turns
    // rewardable.
    if (data->progress < config->needCount) return false;
    data->taskStatuType = TaskStatuType::rewardable;
    return true;
}

void TaskDataList::CompleteTask(int taskId) {
    if (TaskData* data = GetTaskData(taskId)) {
        if (data->taskStatuType == TaskStatuType::rewardable) data->taskStatuType = TaskStatuType::completed;
        return;
    }
    // A task without a record is stored as completed directly, with no look at its chain.
    taskDataList.emplace_back(taskId, TaskStatuType::completed, 0);
}

float TaskDataList::GetTotalTaskProgress() const {
    auto* manager = DataConfigManager::Instance();
    size_t rows = manager ? manager->taskConfigs.size() : 0;
    // No table rows means nothing to finish; avoid dividing by zero.
    if (rows == 0) return 0.0f;
    int finished = 0;
    // Tasks without a record count as unfinished: 3 finished records against 12 rows give 0.25.
    for (auto& data : taskDataList)
        if (IsFinished(data.taskStatuType)) ++finished;
    return static_cast<float>(finished) / static_cast<float>(rows);
}
