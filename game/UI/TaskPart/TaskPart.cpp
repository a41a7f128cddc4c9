// The list keeps no task state: every accept, reward and opening renders it again from the saved task
// list. Rows are pooled; the first hidden one is reused.
#include "UI/TaskPart/TaskPart.h"

#include "Raid/TaskManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Services/PlayerPrompt.h"
#include "UI/MainCanvas/InventoryScreens.h"
#include "UI/MainCanvas/InventoryUiHost.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "engine/core/Scene.h"

// Hides the template once; it is outside the pool, so RenderTaskPart would not hide it.
void TaskPart::OnEnable() {
    if (isInitialized) return;
    isInitialized = true;
    if (TaskUI* row = taskUITemplate.Get()) row->gameObject()->SetActive(false);
}

// Returns a hidden row or a new copy of the template. The caller must show the row before asking
// again, or it may get the same one twice. Null means the template or content is missing, or the
// copy has no TaskUI.
TaskUI* TaskPart::GetTaskUI() {
    for (auto& ref : taskUIPool)
        if (TaskUI* row = ref.Get(); row && !row->gameObject()->activeSelf()) return row;
    TaskUI* model = taskUITemplate.Get();
    engine::RectTransform* content = taskUIContent.Get();
    if (!model || !content) return nullptr;
    engine::GameObject* made =
        model->gameObject()->scene()->Instantiate(*model->gameObject(), content->transform());
    TaskUI* row = made ? made->GetComponent<TaskUI>() : nullptr;
    if (row) taskUIPool.emplace_back(row);
    return row;
}

// Checks progress before any status is read, so whatever that changes already counts in the
// grouping below.
void TaskPart::RenderTaskPart() {
    if (TaskManager* manager = TaskManager::Instance()) manager->CheckTaskProgress();
    for (auto& ref : taskUIPool)
        if (TaskUI* row = ref.Get()) row->gameObject()->SetActive(false);
    const DataConfigManager* config = DataConfigManager::Instance();
    LocalStorage* local = LocalStorage::Instance();
    if (!config || !local) return;
    engine::RectTransform* content = taskUIContent.Get();
    engine::Ref<TaskPart> self(this);
    // One pass over the table per status gives the order of the groups, with table order inside
    // each. If tasks 1, 2 and 3 are in progress, rewardable and acceptable, the rows read 2, 3, 1.
    // Completed is not among the groups, so such a task gets no row.
    for (TaskStatuType group : {TaskStatuType::rewardable, TaskStatuType::acceptable,
                                TaskStatuType::inProgress, TaskStatuType::unlock}) {
        for (const TaskConfig& task : config->taskConfigs) {
            if (local->taskDataList.GetTaskStatuType(task.taskId) != group) continue;
            TaskUI* row = GetTaskUI();
            if (!row) return;
            row->gameObject()->SetActive(true);
            if (content) row->transform()->SetParent(content->transform());
            row->transform()->SetAsLastSibling();
            int taskId = task.taskId;
            // 0 fills in for a task without a predecessor; the button that uses it is bound only
            // on locked rows.
            int predecessorId = task.predecessorTaskId.value_or(0);
            // The actions look the task up again: the list may have changed by the time they run.
            auto withTask = [self, taskId](void (TaskPart::*act)(const TaskConfig&)) {
                // Builds a click action from a member function. The task passed on comes from the
                // table and not from the row's own copy, so the reference stays good while the
                // action renders the list and rows are filled anew.
                return [self, taskId, act] {
                    TaskPart* part = self.Get();
                    const DataConfigManager* tables = DataConfigManager::Instance();
                    const TaskConfig* current = tables ? tables->GetTaskConfig(taskId) : nullptr;
                    if (part && current) (part->*act)(*current);
                };
            };
            row->RenderTaskUI(task, isCanInteract, withTask(&TaskPart::AccpetTask), isCanInteract,
                              withTask(&TaskPart::GetReward), [self, predecessorId] {
                                  if (TaskPart* part = self.Get())
                                      part->SlideToTargetTaskItemUI(predecessorId);
                              });
        }
    }
}

// The status changes first because the rendering reads it back from the saved list.
void TaskPart::AccpetTask(const TaskConfig& task) {
    LocalStorage* local = LocalStorage::Instance();
    if (!local) return;
    local->taskDataList.AcceptTask(task.taskId);
    RenderTaskPart();
    local->SaveTaskDataList();
}

// Pays, marks the task completed, then draws and saves.
void TaskPart::GetReward(const TaskConfig& task) {
    LocalStorage* local = LocalStorage::Instance();
    if (!local) return;
    // The status is asked again at the press, since the row may be out of date; a task already
    // completed is not paid a second time.
    if (local->taskDataList.GetTaskStatuType(task.taskId) != TaskStatuType::rewardable) {
        PlayerPrompt::Tip("任务信息出错，将为你刷新任务列表");
        RenderTaskPart();
        return;
    }
    local->AddPlayerExp(task.experience);
    local->basicInformation.AddSilverCoin(task.silverCoin);
    local->taskDataList.CompleteTask(task.taskId);
    // The menu's user info is refreshed only where a menu exists; the reward does not depend on
    // it.
    if (InventoryScreens* screens = InventoryScreens::Instance())
        if (MainMenuPanel* menu = screens->mainMenuPanel.Get()) menu->RenderUserInfo();
    RenderTaskPart();
    // Experience and coins changed too, so saving the task list alone, as AccpetTask does, would
    // not be enough.
    local->SaveAllData();
}

// Hidden rows are skipped because they still carry the task they last showed. If no shown row
// matches, the view stays where it is.
void TaskPart::SlideToTargetTaskItemUI(int taskId) {
    engine::RectTransform* content = taskUIContent.Get();
    if (!content) return;
    for (auto& ref : taskUIPool) {
        TaskUI* row = ref.Get();
        if (!row || !row->gameObject()->activeSelf() || row->taskConfig.taskId != taskId) continue;
        engine::RectTransform* rect = row->rectTransform();
        if (!rect) continue;
        // Moves the content up by the distance to the row's top edge, for a row placed by its
        // centre: height 100 at y -250 gives -50 + 250 = 200.
        content->anchoredPosition = {content->anchoredPosition.x,
                                     -0.5f * rect->Size().y - rect->anchoredPosition.y};
    }
}
