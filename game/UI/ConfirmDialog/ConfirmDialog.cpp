// Confirm dialog: texts, button looks, the lock and the watch-ad buttons that leave the dialog open.
#include "UI/ConfirmDialog/ConfirmDialog.h"

#include "UI/MainCanvas/UiNodes.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

using engine::GameObject;

namespace {

// Fills one reusable dialog and routes its four buttons to actions given by the caller. Awake
// finds the child nodes and binds each button to a handler; InitConfirm then replaces texts,
// stored actions and looks for each use, without touching the bindings. Awake has to run first,
// because InitConfirm writes through the nodes found there. A press runs the stored action and
// then, unless the button is marked as a watch-ad one, drops that action and hides the dialog.
// Bind clears earlier listeners so that one press runs one handler, and skips a node that is
// missing or has no Button.
void Bind(GameObject* button, std::function<void()> action) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(action));
    }
}

}  // namespace

void ConfirmDialog::Awake() {
    GameObject* self = gameObject();
    dialogBackground = UiNodes::Object(self, "DialogBackground");
    titleText = UiNodes::TextAt(self, "DialogBackground/TitleText");
    descriptionText = UiNodes::TextAt(self, "DialogBackground/DescriptionText");
    confirmButton = UiNodes::Object(self, "DialogBackground/ConfirmBtn");
    conformText = UiNodes::TextAt(self, "DialogBackground/ConfirmBtn/Text");
    cancelButton = UiNodes::Object(self, "DialogBackground/CancelBtn");
    cancelText = UiNodes::TextAt(self, "DialogBackground/CancelBtn/Text");
    exitButton = UiNodes::Object(self, "DialogBackground/ExitBtn");
    adButton = UiNodes::Object(self, "DialogBackground/AdBtn");
    adText = UiNodes::TextAt(self, "DialogBackground/AdBtn/Text");
    // These lambdas read the stored actions at press time, which is why InitConfirm can swap the
    // actions without binding again.
    Bind(confirmButton.Get(), [this] { OcClickConfirm(); });
    Bind(cancelButton.Get(), [this] { OnClickCancel(); });
    Bind(exitButton.Get(), [this] { OnClickExitBtn(); });
    Bind(adButton.Get(), [this] { OnClickAdBtn(); });
}

// Each call overwrites all actions and flags, empty ones included, so nothing from the previous
// use stays behind. It does not switch the dialog itself on; that is left to the caller.
void ConfirmDialog::InitConfirm(std::string title, std::string description, std::string conformTextValue,
                                std::function<void()> onConfirmAction, std::string cancelTextValue,
                                std::function<void()> onCancelAction, bool isShowExitBtn,
                                std::function<void()> onExitAction, bool isShowAdBtn, std::string adTextValue,
                                std::function<void()> onClickAdAction,
                                std::optional<ButtonConfig> confirmButtonConfig,
                                std::optional<ButtonConfig> cancelButtonConfig,
                                std::optional<ButtonConfig> adButtonConfig) {
    UiNodes::SetText(titleText.Get(), std::move(title));
    UiNodes::SetText(descriptionText.Get(), std::move(description));
    UiNodes::SetText(conformText.Get(), std::move(conformTextValue));
    UiNodes::SetText(cancelText.Get(), std::move(cancelTextValue));
    UiNodes::SetText(adText.Get(), std::move(adTextValue));
    onConfirm = std::move(onConfirmAction);
    onCancel = std::move(onCancelAction);
    onExit = std::move(onExitAction);
    onClickAdBtn = std::move(onClickAdAction);
    UiNodes::SetActive(exitButton.Get(), isShowExitBtn);
    UiNodes::SetActive(adButton.Get(), isShowAdBtn);

    float bodyHeight = 0.0f;
    if (engine::Text* d = descriptionText.Get()) {
        // Measured after the new description is set above, otherwise the height would belong to
        // the old text.
        bodyHeight = d->preferredHeight();
        d->rectTransform()->SetSizeWithCurrentAnchors(false, bodyHeight);
    }

    ButtonConfig confirmConfig = confirmButtonConfig.value_or(ButtonConfig{});
    ButtonConfig cancelConfig = cancelButtonConfig.value_or(ButtonConfig{ButtonColorType::normalYellow});
    ButtonConfig adConfig = adButtonConfig.value_or(ButtonConfig{ButtonColorType::refreshBlue});
    // Stored because the press handlers run later, when the configs are gone.
    isConfirmBtnWatchAd = confirmConfig.isShowWatchAdIcon;
    isCancelBtnWatchAd = cancelConfig.isShowWatchAdIcon;
    isAdBtnWatchAd = adConfig.isShowWatchAdIcon;
    RenderButton(confirmButton.Get(), confirmConfig, false);
    RenderButton(cancelButton.Get(), cancelConfig, false);
    RenderButton(adButton.Get(), adConfig, true);
    // Only the confirm handler honours the lock; on the other buttons the lock icon is just a
    // picture.
    isLockConfirmBtn = confirmConfig.isShowLockIcon;

    if (GameObject* panel = dialogBackground.Get()) {
        // A body 120 high gives a panel of 520, or 680 when the extra button is shown.
        float height = bodyHeight + 400.0f + (isShowAdBtn ? 160.0f : 0.0f);
        engine::RectTransform::Of(panel)->SetSizeWithCurrentAnchors(false, height);
    }
}

void ConfirmDialog::RenderButton(GameObject* button, const ButtonConfig& buttonConfig, bool isBigButton) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) {
        switch (buttonConfig.buttonColorType) {
            case ButtonColorType::normalYellow:
                normalYellowBtnSprite.ApplyTo(*image);
                break;
            case ButtonColorType::normalRed:
                normalRedBtnSprite.ApplyTo(*image);
                break;
            case ButtonColorType::refreshBlue:
                refreshBlueBtnSprite.ApplyTo(*image);
                break;
            // Any colour type not named above is drawn green.
            default:
                normalGreenBtnSprite.ApplyTo(*image);
                break;
        }
    }
    UiNodes::SetActive(UiNodes::Object(button, "AdIcon"), buttonConfig.isShowWatchAdIcon);
    UiNodes::SetActive(UiNodes::Object(button, "LockIcon"), buttonConfig.isShowLockIcon);
    if (engine::RectTransform* text = UiNodes::Rect(button, "Text")) {
        bool ad = buttonConfig.isShowWatchAdIcon;
        // With a centred pivot the right edge of the text stays put and only the left side gives
        // way: 60 + 680 / 2 equals 800 / 2 on the big button, and 55 + 250 / 2 equals 360 / 2 on a
        // small one.
        text->anchoredPosition = {ad ? (isBigButton ? 60.0f : 55.0f) : 0.0f, 0.0f};
        text->SetSizeWithCurrentAnchors(true, isBigButton ? (ad ? 680.0f : 800.0f) : (ad ? 250.0f : 360.0f));
    }
}

void ConfirmDialog::OcClickConfirm() {
    if (isLockConfirmBtn) return;
    if (onConfirm) {
        // Runs a copy, so the function stays alive even if the action replaces or clears onConfirm
        // while it runs. The other handlers do the same.
        auto action = onConfirm;
        action();
    }
    // A watch-ad button keeps its action as well as the open dialog, so it can be pressed again.
    if (!isConfirmBtnWatchAd) {
        onConfirm = nullptr;
        gameObject()->SetActive(false);
    }
}

void ConfirmDialog::OnClickCancel() {
    if (onCancel) {
        auto action = onCancel;
        action();
    }
    if (!isCancelBtnWatchAd) {
        // Only the pressed button's action is dropped; the others stay stored until the next
        // InitConfirm.
        onCancel = nullptr;
        gameObject()->SetActive(false);
    }
}

// An empty action is allowed: without the ad mark the press then simply closes the dialog.
void ConfirmDialog::OnClickAdBtn() {
    if (onClickAdBtn) {
        auto action = onClickAdBtn;
        action();
    }
    if (!isAdBtnWatchAd) {
        onClickAdBtn = nullptr;
        gameObject()->SetActive(false);
    }
}

// There is no ad flag for this button, so it closes the dialog on every press, with or without an
// action.
void ConfirmDialog::OnClickExitBtn() {
    if (onExit) {
        auto action = onExit;
        action();
    }
    onExit = nullptr;
    gameObject()->SetActive(false);
}
