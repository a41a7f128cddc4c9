// What each status shows is decided here alone; the list passes the actions and whether it may act.
#include "UI/TaskPart/TaskUI.h"

#include "Raid/TaskManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/NumberFormat.h"

namespace {

// Switches the whole object of the component; an unset reference is passed over.
template <class T>
void Show(const engine::Ref<T>& ref, bool isShown) {
    if (T* c = ref.Get()) c->gameObject()->SetActive(isShown);
}

void SetText(const engine::Ref<engine::Text>& ref, std::string value) {
    if (engine::Text* t = ref.Get()) t->text = std::move(value);
}

// The button's old handlers go: a reused row must not act for the task it showed before.
void Bind(const engine::Ref<engine::Button>& ref, std::function<void()> action) {
    engine::Button* button = ref.Get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // Calling an empty std::function throws std::bad_function_call, so the action is tested at
    // each press.
    button->onClick.AddListener([action = std::move(action)] {
        if (action) action();
    });
    // The row hides its buttons before each fill and they come back only here, so a visible button
    // has this task's action.
    button->gameObject()->SetActive(true);
}

}  // namespace

// Hides every part that depends on the status, then turns on those the current status needs.
// Buttons are shown through Bind, texts through Show.
void TaskUI::RenderTaskUI(const TaskConfig& task, bool isShowAcceptTaskBtn,
                          std::function<void()> acceptTaskAction, bool isShowGetRewardBtn,
                          std::function<void()> getRewardAction,
                          std::function<void()> predecessorTaskAction) {
    // The row keeps its own copy; TaskPart finds the row to scroll to by this task id.
    taskConfig = task;
    if (engine::Image* icon = taskIcon.Get()) icon->sprite = task.imgSrc;
    SetText(taskName, task.taskName);
    TaskManager* manager = TaskManager::Instance();
    SetText(contentText, manager ? manager->GetTaskDescription(task) : std::string());
    // A reused row may still show the parts of another status, and the cases below only turn parts
    // on.
    Show(tipText, false);
    Show(getRewardBtn, false);
    Show(acceptTaskBtn, false);
    Show(predecessorTaskText, false);
    Show(predecessorTaskBtn, false);

    LocalStorage* local = LocalStorage::Instance();
    // Without a save the task counts as locked, so neither accepting nor the reward is offered.
    TaskStatuType status = local ? local->taskDataList.GetTaskStatuType(task.taskId) : TaskStatuType::unlock;
    auto showTip = [this](std::string text) {
        SetText(tipText, std::move(text));
        Show(tipText, true);
    };
    switch (status) {
        case TaskStatuType::unlock: {
            const DataConfigManager* config = DataConfigManager::Instance();
            // Null when there are no tables, no predecessor id, or no such task; the id is read
            // only after it is known to be set. The text is then "需完成" without a name.
            const TaskConfig* predecessor =
                config && task.predecessorTaskId ? config->GetTaskConfig(*task.predecessorTaskId) : nullptr;
            SetText(predecessorTaskText, "需完成" + (predecessor ? predecessor->taskName : std::string()));
            Show(predecessorTaskText, true);
            Bind(predecessorTaskBtn, std::move(predecessorTaskAction));
            break;
        }
        case TaskStatuType::acceptable:
            // The caller's flag picks between button and tip, so a view that may not act still
            // shows the status in words.
            if (isShowAcceptTaskBtn)
                Bind(acceptTaskBtn, std::move(acceptTaskAction));
            else
                showTip("待接取");
            break;
        case TaskStatuType::inProgress:
            showTip(manager ? manager->GetTaskProgressDescription(task) : std::string());
            break;
        case TaskStatuType::rewardable:
            if (isShowGetRewardBtn)
                Bind(getRewardBtn, std::move(getRewardAction));
            else
                showTip("已完成");
            break;
        // No button and no tip; only the common parts are filled.
        case TaskStatuType::completed:
            break;
    }
    SetText(experienceValueText, NumberFormat::NumberToDigitBit(static_cast<float>(task.experience), 1));
    SetText(silverCoinValueText, NumberFormat::NumberToDigitBit(static_cast<float>(task.silverCoin), 1));
}

// Points the references of a copied row at its own parts instead of the template's. A reference
// field added to the class needs a line here too, or filling a copy could write to the template.
// The task data holds no such reference to map.
void TaskUI::RemapReferences(const engine::CloneMap& map) {
    taskIcon = map.Map(taskIcon);
    taskName = map.Map(taskName);
    contentText = map.Map(contentText);
    tipText = map.Map(tipText);
    predecessorTaskText = map.Map(predecessorTaskText);
    predecessorTaskBtn = map.Map(predecessorTaskBtn);
    getRewardBtn = map.Map(getRewardBtn);
    acceptTaskBtn = map.Map(acceptTaskBtn);
    experienceValueText = map.Map(experienceValueText);
    silverCoinValueText = map.Map(silverCoinValueText);
}
