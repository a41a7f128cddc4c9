// The notice dialog: title, a body laid out at a given width, one button and an optional cross. Built
// once from its template by UIManager.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class NoticeDialog : public engine::ComponentOf<NoticeDialog> {
  public:
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::GameObject> confirmButton;
    engine::Ref<engine::Text> conformText;
    engine::Ref<engine::GameObject> exitButton;
    std::function<void()> onConfirm;
    std::function<void()> onExit;

    void Awake() override;

    void InitNotice(std::string title, std::string description, std::string conformTextValue,
                    std::function<void()> onConfirmAction, bool isShowExitBtn,
                    std::function<void()> onExitAction, float contentWidth);
    // Both hide the dialog before their callback runs, so the callback may show a new notice.
    void OcClickConfirm();
    void OnClickExitBtn();
};
