// One row of the task list: the task's icon, name, goal text, rewards and, by its status, the accept
// or reward button, the progress, or the predecessor it waits for.
#pragma once

#include <functional>

#include "DataConfig/TaskConfig.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class TaskUI : public engine::ComponentOf<TaskUI, engine::UiBehaviour> {
  public:
    TaskConfig taskConfig;
    engine::Ref<engine::Image> taskIcon;
    engine::Ref<engine::Text> taskName;
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::Text> predecessorTaskText;
    engine::Ref<engine::Button> predecessorTaskBtn;
    engine::Ref<engine::Button> getRewardBtn;
    engine::Ref<engine::Button> acceptTaskBtn;
    engine::Ref<engine::Text> experienceValueText;
    engine::Ref<engine::Text> silverCoinValueText;

    // Each action runs only when it is set.
    void RenderTaskUI(const TaskConfig& task, bool isShowAcceptTaskBtn,
                      std::function<void()> acceptTaskAction, bool isShowGetRewardBtn,
                      std::function<void()> getRewardAction, std::function<void()> predecessorTaskAction);

    void RemapReferences(const engine::CloneMap& map) override;
};
