// Task counting during a raid and the task texts.
#include "Raid/TaskManager.h"

#include <algorithm>

#include "Save/FacilityData.h"
#include "Save/LocalStorage.h"
#include "Save/TaskDataList.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/EnumExtensions.h"
#include "engine/core/Log.h"

// Turns raid events into task progress and builds the task texts. OrganizeExecutableTasks copies
// the tasks a raid can advance into inExecutionTaskList, and it has to run before the events,
// which otherwise find nothing to count. Each event walks that list through CountEvent, and
// AddTaskProgress writes to the saved records. A task that finishes is noted in two lists and
// leaves the running list after the walk. Facility tasks follow facility levels instead, through
// CheckTaskProgress.
TaskDataList* TaskManager::GetTaskDataList() {
    auto* local = LocalStorage::Instance();
    return local ? &local->taskDataList : nullptr;
}

const FacilityData* TaskManager::GetFacilityData() {
    auto* local = LocalStorage::Instance();
    return local ? &local->facilityData : nullptr;
}

// The lists are cleared before the service check, so with no config or save data the raid has no
// tasks to count rather than those of the last raid. The result is a snapshot: a status that
// changes later has no effect on the list until the next call.
void TaskManager::OrganizeExecutableTasks(bool isResetSingleGameTaskProgress, bool isRemoveCompletedTask,
                                          WarType warType) {
    if (isResetSingleGameTaskProgress) ResetAllSingleGameTaskProgress();
    inExecutionTaskList.clear();
    if (isRemoveCompletedTask) completedTaskList.clear();
    auto* config = DataConfigManager::Instance();
    TaskDataList* tasks = GetTaskDataList();
    if (!config || !tasks) return;
    for (const auto& task : config->taskConfigs) {
        TaskStatuType status = tasks->GetTaskStatuType(task.taskId);
        // Tasks in these three statuses stay off the list, so raid events do not advance them.
        if (status == TaskStatuType::unlock || status == TaskStatuType::rewardable ||
            status == TaskStatuType::completed)
            continue;
        // Relies on WarType rising with difficulty. A secret task is skipped in a normal raid but
        // kept in a secret or topSecret one; a task set to none is kept in all of them.
        if (task.warType != WarType::none && warType < task.warType) continue;
        inExecutionTaskList.push_back(task);
    }
}

// Only progress goes back to 0; the record's status stays as it is. Records whose task is no
// longer in the tables are left alone.
void TaskManager::ResetAllSingleGameTaskProgress() {
    auto* config = DataConfigManager::Instance();
    TaskDataList* tasks = GetTaskDataList();
    if (!config || !tasks) return;
    for (auto& data : tasks->taskDataList) {
        const TaskConfig* task = config->GetTaskConfig(data.taskId);
        if (task && task->isSingleGame) data.progress = 0;
    }
}

void TaskManager::RemoveAllExecutablingTask() {
    inExecutionTaskList.clear();
    completedTaskList.clear();
}

// One event adds 1 to every listed task that matches, so a single kill can advance a weapon task
// and an enemy-type task together.
template <typename Matches>
void TaskManager::CountEvent(Matches matches) {
    // Finished tasks leave the list only after the walk, so the walk never skips one.
    for (const auto& task : inExecutionTaskList)
        if (matches(task)) AddTaskProgress(task, 1);
    RemoveAllNeedRemoveTask();
}

void TaskManager::OnKillEnemy(int weaponId, const std::vector<int>& armorIds, EnemyType enemyType,
                              bool isInEncounter, AmmunitionType ammunitionType) {
    auto* config = DataConfigManager::Instance();
    CountEvent([&](const TaskConfig& task) {
        switch (task.taskType) {
            case TaskConfig::defeatEnemyTypeTask:
                // Compared plainly, with no "any" value: a target of 0 means the enemy type
                // numbered 0.
                return static_cast<int>(enemyType) == task.targetType;
            case TaskConfig::defeatPlayerTask:
                // Any kill during an encounter counts, whatever the enemy type.
                return isInEncounter;
            case TaskConfig::defeatWithWeaponTask:
                // A kill with an ammunition type other than none does not count as a weapon kill,
                // whatever weaponId says. Target 0 takes any weapon, while target 5 takes weaponId
                // 5 and not 7.
                return ammunitionType == AmmunitionType::none &&
                       (task.targetType == 0 || weaponId == task.targetType);
            case TaskConfig::defeatWearingArmorTask:
                return task.targetType == 0 ||
                       std::find(armorIds.begin(), armorIds.end(), task.targetType) != armorIds.end();
            case TaskConfig::defeatWithPropTask: {
                const PropConfig* prop = config ? config->GetPropConfig(task.targetType) : nullptr;
                if (!prop) return false;
                // The kill carries an ammunition type and not a prop id, so the target is matched
                // through its record, and props sharing one type count alike.
                return ammunitionType == prop->ammunitionType ||
                       (ammunitionType != AmmunitionType::none && task.targetType == 0);
            }
            default:
                return false;
        }
    });
}

void TaskManager::OnBringOutItem(int itemId) {
    auto* config = DataConfigManager::Instance();
    // An id the tables lack is dropped here, since tasks with target 0 would otherwise count it.
    if (!config || !config->GetItemConfig(itemId)) return;
    CountEvent([&](const TaskConfig& task) {
        return task.taskType == TaskConfig::bringOutItemTask &&
               (task.targetType == 0 || task.targetType == itemId);
    });
}

// There is no "any container" target here, unlike the item tasks: the ids must be equal.
void TaskManager::SearchContainer(int containerId) {
    CountEvent([&](const TaskConfig& task) {
        return task.taskType == TaskConfig::searchContainerTask && task.targetType == containerId;
    });
}

// A true result from the record is taken as the task being finished. CountEvent calls this while
// walking inExecutionTaskList, so nothing below it may change that list.
void TaskManager::AddTaskProgress(const TaskConfig& task, int addProgress) {
    TaskDataList* tasks = GetTaskDataList();
    if (tasks && tasks->AddTaskProgress(task.taskId, addProgress)) CompleteTask(task);
}

// Both lists take copies, so these entries outlive the erasing of the original from the running
// list.
void TaskManager::CompleteTask(const TaskConfig& task) {
    completedTaskList.push_back(task);
    needRemoveTaskList.push_back(task);
}

void TaskManager::RemoveAllNeedRemoveTask() {
    for (const auto& done : needRemoveTaskList) {
        // The queue holds copies, so the running entry is found by taskId. One that is not on the
        // list is passed over.
        auto it = std::find_if(inExecutionTaskList.begin(), inExecutionTaskList.end(),
                               [&](const TaskConfig& task) { return task.taskId == done.taskId; });
        if (it != inExecutionTaskList.end()) inExecutionTaskList.erase(it);
    }
    needRemoveTaskList.clear();
}

// Facility tasks are compared with the level reached rather than counted by events, so this can
// run at any time, without OrganizeExecutableTasks.
void TaskManager::CheckTaskProgress() {
    auto* config = DataConfigManager::Instance();
    TaskDataList* tasks = GetTaskDataList();
    const FacilityData* facility = GetFacilityData();
    if (!config || !tasks || !facility) return;
    // Collect first: AddTaskProgress may append to the record list it walks.
    std::vector<std::pair<int, int>> steps;
    for (const auto& data : tasks->taskDataList) {
        if (data.taskStatuType != TaskStatuType::inProgress) continue;
        const TaskConfig* task = config->GetTaskConfig(data.taskId);
        if (!task || task->taskType != TaskConfig::upgradeFacilityTask) continue;
        int level = facility->GetFacilityLevel(static_cast<FacilityType>(task->targetType));
        // Only the gap is added: level 3 against progress 1 gives a step of 2. A level at or below
        // the progress gives none, so progress is never lowered.
        if (level > data.progress) steps.emplace_back(data.taskId, level - data.progress);
    }
    // Goes straight to the records, so a facility task finished here enters neither
    // completedTaskList nor the removal queue.
    for (auto& [taskId, delta] : steps) tasks->AddTaskProgress(taskId, delta);
}

// The "and above" wording matches the test in OrganizeExecutableTasks, where a harder raid also
// serves an easier task. The default covers none, shown as any difficulty.
std::string TaskManager::GetWarTypeDescription(WarType warType) {
    switch (warType) {
        case WarType::normal:
            return "常规难度";
        case WarType::secret:
            return "机密及以上难度";
        case WarType::topSecret:
            return "绝密及以上难度";
        default:
            return "任意难度";
    }
}

std::string TaskManager::GetEnemyTypeDescription(EnemyType enemyType) {
    switch (enemyType) {
        case EnemyType::盾兵:
            return "盾兵";
        case EnemyType::机枪兵:
            return "机枪兵";
        case EnemyType::boss:
            return "boss";
        // Types without a case of their own are shown as ordinary guards, so a new type needs a
        // case to get its own name.
        default:
            return "普通守卫";
    }
}

// A secret single-game task gives "在机密及以上难度单局内".
std::string TaskManager::GetPrefixDescription(const TaskConfig& task) const {
    return "在" + GetWarTypeDescription(task.warType) + (task.isSingleGame ? "单局内" : "");
}

// A null name means the record was not found. The set is mutable because the text methods are
// const; insert reports true only for a new id, which limits the warning while the fallback is
// still returned each time.
std::string TaskManager::TargetName(const TaskConfig& task, const std::string* name,
                                    const char* fallback) const {
    if (name) return *name;
    // A task row naming a record the tables lack still gets a readable text.
    if (reportedMissingTargetTaskIds.insert(task.taskId).second)
        engine::Log::Warning("[TaskManager] 任务目标在配置表中不存在 taskId=" + std::to_string(task.taskId) +
                             " targetType=" + std::to_string(task.targetType));
    return fallback;
}

// The wording follows the matching rules of the event methods, so a change to what a target means
// there needs the same change here. A normal-difficulty bring-out task with target 0 and needCount
// 3 reads "在常规难度带出3个任意物品".
std::string TaskManager::GetTaskDescription(const TaskConfig& task) const {
    auto* config = DataConfigManager::Instance();
    std::string n = std::to_string(task.needCount);
    int t = task.targetType;
    // Points at the name inside the table record instead of copying it, and turns a missing record
    // into the null that TargetName expects. The member pointer lets one lambda serve the
    // different record types.
    auto name = [&](auto* record, auto member) -> const std::string* {
        return record ? &(record->*member) : nullptr;
    };
    switch (task.taskType) {
        case TaskConfig::bringOutItemTask:
            // Target 0 counts any item, so the text says so instead of naming a record.
            return GetPrefixDescription(task) + "带出" + n + "个" +
                   (t == 0
                        ? std::string("任意物品")
                        : TargetName(task,
                                     name(config ? config->GetItemConfig(t) : nullptr, &ItemConfig::itemName),
                                     "未知物品"));
        case TaskConfig::defeatEnemyTypeTask:
            return GetPrefixDescription(task) + "击败" + n + "个" +
                   GetEnemyTypeDescription(static_cast<EnemyType>(t));
        case TaskConfig::defeatPlayerTask:
            return GetPrefixDescription(task) + "在遭遇战中击败" + n + "个玩家";
        case TaskConfig::defeatWithWeaponTask:
            return GetPrefixDescription(task) + "使用" +
                   (t == 0 ? std::string("任意武器")
                           : TargetName(task,
                                        name(config ? config->GetWeaponConfig(t) : nullptr,
                                             &WeaponConfig::weaponName),
                                        "未知武器")) +
                   "击败" + n + "个任意敌人";
        case TaskConfig::defeatWearingArmorTask:
            return GetPrefixDescription(task) + "装备" +
                   (t == 0 ? std::string("任意护甲")
                           : TargetName(
                                 task,
                                 name(config ? config->GetArmorConfig(t) : nullptr, &ArmorConfig::armorName),
                                 "未知护甲")) +
                   "击败" + n + "个任意敌人";
        case TaskConfig::defeatWithPropTask:
            return GetPrefixDescription(task) + "使用" +
                   TargetName(task, name(config ? config->GetPropConfig(t) : nullptr, &PropConfig::propName),
                              "未知道具") +
                   "击败" + n + "个任意敌人";
        case TaskConfig::upgradeFacilityTask:
            // No difficulty or single-game prefix, since this progress comes from the facility's
            // level and not from a raid.
            return "将特勤处的" + EnumExtensions::GetDescription(static_cast<FacilityType>(t)) + "升级至" +
                   n + "级";
        case TaskConfig::searchContainerTask:
            return GetPrefixDescription(task) + "搜索" + n + "个" +
                   TargetName(task,
                              name(config ? config->GetContainerConfig(t) : nullptr,
                                   &ContainerConfig::containerName),
                              "未知") +
                   "容器";
        default:
            return "";
    }
}

// Facility tasks show the live level, so the text is current even before CheckTaskProgress runs:
// level 2 with needCount 3 reads "2/3" while the record still holds 1. Missing save data shows as
// 0.
std::string TaskManager::GetTaskProgressDescription(const TaskConfig& task) const {
    int progress = 0;
    if (task.taskType == TaskConfig::upgradeFacilityTask) {
        const FacilityData* facility = GetFacilityData();
        progress = facility ? facility->GetFacilityLevel(static_cast<FacilityType>(task.targetType)) : 0;
    } else if (const TaskDataList* tasks = GetTaskDataList()) {
        progress = tasks->GetTaskProgress(task.taskId);
    }
    return std::to_string(progress) + "/" + std::to_string(task.needCount);
}
