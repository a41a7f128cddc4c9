// Notice dialog: sized to its body, hidden before its callbacks run.
#include "UI/NoticeDialog/NoticeDialog.h"

#include "UI/MainCanvas/UiNodes.h"
#include "engine/ui/Button.h"

using engine::GameObject;

// Looks up every part by its path under this object, so it has to run before InitNotice, which
// fills the references found here. A missing button or Button component just leaves that click
// unconnected.
void NoticeDialog::Awake() {
    GameObject* self = gameObject();
    dialog = UiNodes::Object(self, "Dialog");
    titleText = UiNodes::TextAt(self, "Dialog/TitleText");
    descriptionText = UiNodes::TextAt(self, "Dialog/DescriptionText");
    confirmButton = UiNodes::Object(self, "Dialog/ConfirmBtn");
    conformText = UiNodes::TextAt(self, "Dialog/ConfirmBtn/Text");
    exitButton = UiNodes::Object(self, "Dialog/ExitBtn");
    if (GameObject* b = confirmButton.Get())
        if (auto* button = b->GetComponent<engine::Button>())
            button->onClick.AddListener([this] { OcClickConfirm(); });
    if (GameObject* b = exitButton.Get())
        if (auto* button = b->GetComponent<engine::Button>())
            button->onClick.AddListener([this] { OnClickExitBtn(); });
}

// Fills a dialog that is reused for every notice, so texts, both callbacks and the cross are set
// anew each time. It does not activate the object itself.
void NoticeDialog::InitNotice(std::string title, std::string description, std::string conformTextValue,
                              std::function<void()> onConfirmAction, bool isShowExitBtn,
                              std::function<void()> onExitAction, float contentWidth) {
    UiNodes::SetText(titleText.Get(), std::move(title));
    UiNodes::SetText(descriptionText.Get(), std::move(description));
    UiNodes::SetText(conformText.Get(), std::move(conformTextValue));
    onConfirm = std::move(onConfirmAction);
    onExit = std::move(onExitAction);
    UiNodes::SetActive(exitButton.Get(), isShowExitBtn);
    engine::Text* body = descriptionText.Get();
    // Without a body text only the sizing is skipped; texts and callbacks are already in place.
    if (!body) return;
    engine::RectTransform* bodyRect = body->rectTransform();
    // The width must come first, because the preferred height depends on where the lines wrap.
    // With contentWidth 600 and a resulting height of 200, the panel becomes 750 by 600.
    bodyRect->SetSizeWithCurrentAnchors(true, contentWidth);
    float height = body->preferredHeight();
    bodyRect->SetSizeWithCurrentAnchors(false, height);
    if (GameObject* panel = dialog.Get())
        engine::RectTransform::Of(panel)->SetSize({contentWidth + 150.0f, height + 400.0f});
}

void NoticeDialog::OcClickConfirm() {
    // Moved out and cleared, so a second click cannot run the action again.
    auto action = std::move(onConfirm);
    onConfirm = nullptr;
    gameObject()->SetActive(false);
    if (action) action();
}

void NoticeDialog::OnClickExitBtn() {
    // Runs from a local copy, so a callback that calls InitNotice may replace onExit while it is
    // still executing.
    auto action = onExit;
    gameObject()->SetActive(false);
    if (action) action();
}
