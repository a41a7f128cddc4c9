// The task list: every task of the table not yet completed, rewardable first, then acceptable, in
// progress and locked last. The main menu's task tab accepts and pays rewards; the in-raid view is
// read-only (isCanInteract false) and shows tips in place of those buttons.
#pragma once

#include <vector>

#include "DataConfig/TaskConfig.h"
#include "UI/TaskPart/TaskUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

class TaskPart : public engine::ComponentOf<TaskPart, engine::UiBehaviour> {
  public:
    // Only the scene sets it.
    bool isCanInteract = true;
    engine::Ref<engine::RectTransform> taskUIContent;
    engine::Ref<TaskUI> taskUITemplate;
    std::vector<engine::Ref<TaskUI>> taskUIPool;

    void OnEnable() override;

    void RenderTaskPart();
    void AccpetTask(const TaskConfig& task);
    void GetReward(const TaskConfig& task);
    // Brings the shown row of that task to the top of the view.
    void SlideToTargetTaskItemUI(int taskId);

  private:
    bool isInitialized = false;

    TaskUI* GetTaskUI();
};
