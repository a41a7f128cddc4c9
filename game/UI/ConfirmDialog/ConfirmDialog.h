// The confirm dialog: title, body and up to four buttons (confirm, cancel, a wide extra button, the
// cross), each look set by a ButtonConfig. Built once from its template by UIManager.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "UI/MainCanvas/ButtonConfig.h"
#include "UI/MainCanvas/UiPicture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class ConfirmDialog : public engine::ComponentOf<ConfirmDialog> {
  public:
    engine::Ref<engine::GameObject> dialogBackground;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    bool isLockConfirmBtn = false;
    engine::Ref<engine::GameObject> confirmButton;
    engine::Ref<engine::Text> conformText;
    bool isConfirmBtnWatchAd = false;
    engine::Ref<engine::GameObject> cancelButton;
    engine::Ref<engine::Text> cancelText;
    bool isCancelBtnWatchAd = false;
    engine::Ref<engine::GameObject> exitButton;
    engine::Ref<engine::GameObject> adButton;
    engine::Ref<engine::Text> adText;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    std::function<void()> onClickAdBtn;
    bool isAdBtnWatchAd = false;
    std::function<void()> onExit;
    UiPicture normalGreenBtnSprite;
    UiPicture normalYellowBtnSprite;
    UiPicture normalRedBtnSprite;
    UiPicture refreshBlueBtnSprite;

    // Finds the parts by their fixed names and binds the four buttons.
    void Awake() override;

    void InitConfirm(std::string title, std::string description, std::string conformTextValue,
                     std::function<void()> onConfirmAction, std::string cancelTextValue,
                     std::function<void()> onCancelAction, bool isShowExitBtn,
                     std::function<void()> onExitAction, bool isShowAdBtn, std::string adTextValue,
                     std::function<void()> onClickAdAction, std::optional<ButtonConfig> confirmButtonConfig,
                     std::optional<ButtonConfig> cancelButtonConfig,
                     std::optional<ButtonConfig> adButtonConfig);
    void RenderButton(engine::GameObject* button, const ButtonConfig& buttonConfig, bool isBigButton);

    void OcClickConfirm();
    void OnClickCancel();
    void OnClickExitBtn();
    void OnClickAdBtn();
};
