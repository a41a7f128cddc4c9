// The raid side of tasks: which tasks a raid can advance, counting kills, bring-outs and searches into
// them, bringing facility tasks up to date, and the texts the task views show.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "DataConfig/EnemyConfig.h"
#include "DataConfig/PropConfig.h"
#include "DataConfig/TaskConfig.h"
#include "DataConfig/WarType.h"
#include "Tools/Frame/SceneSingleton.h"

class TaskDataList;
class FacilityData;

class TaskManager : public engine::ComponentOf<TaskManager, SceneSingleton<TaskManager>> {
  public:
    std::vector<TaskConfig> inExecutionTaskList;
    std::vector<TaskConfig> completedTaskList;
    std::vector<TaskConfig> needRemoveTaskList;

    // The raid start passes true, true and the raid's difficulty (GameManager.warType).
    void OrganizeExecutableTasks(bool isResetSingleGameTaskProgress, bool isRemoveCompletedTask,
                                 WarType warType);
    void ResetAllSingleGameTaskProgress();
    void RemoveAllExecutablingTask();

    // armorIds: worn body armour, leg armour and helmet, each only when worn.
    void OnKillEnemy(int weaponId, const std::vector<int>& armorIds, EnemyType enemyType, bool isInEncounter,
                     AmmunitionType ammunitionType);
    void OnBringOutItem(int itemId);
    void SearchContainer(int containerId);

    void AddTaskProgress(const TaskConfig& task, int addProgress);
    void CompleteTask(const TaskConfig& task);
    void RemoveAllNeedRemoveTask();
    void CheckTaskProgress();

    std::string GetTaskDescription(const TaskConfig& task) const;
    std::string GetPrefixDescription(const TaskConfig& task) const;
    static std::string GetEnemyTypeDescription(EnemyType enemyType);
    static std::string GetWarTypeDescription(WarType warType);
    std::string GetTaskProgressDescription(const TaskConfig& task) const;

  private:
    // A missing target record is reported once per task, not on every redraw of the task list.
    mutable std::set<int> reportedMissingTargetTaskIds;

    static TaskDataList* GetTaskDataList();
    static const FacilityData* GetFacilityData();
    template <typename Matches>
    void CountEvent(Matches matches);
    std::string TargetName(const TaskConfig& task, const std::string* name, const char* fallback) const;
};
