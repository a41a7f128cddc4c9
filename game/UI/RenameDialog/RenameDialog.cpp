// The rename dialog's edits: every change of the input runs through the nickname filter.
#include "UI/RenameDialog/RenameDialog.h"

#include "Online/DataSecurityManager.h"

void RenameDialog::Awake() {
    engine::InputField* field = inputField.Get();
    if (!field) return;
    engine::Ref<RenameDialog> self(this);
    valueChangedListener = field->onValueChanged.AddListener([self](const std::string& value) {
        if (RenameDialog* dialog = self.Get()) dialog->OnInputValueChanged(value);
    });
}

void RenameDialog::OnDestroy() {
    if (engine::InputField* field = inputField.Get())
        field->onValueChanged.RemoveListener(valueChangedListener);
}

void RenameDialog::OnInputValueChanged(const std::string& value) {
    DataSecurityManager* security = DataSecurityManager::Instance();
    if (value == previousText || !security) return;
    std::string filtered = security->FilterNickname(value);
    if (filtered == value) {
        previousText = value;
        return;
    }
    // Set first: the field reports its new text back to this handler.
    previousText = filtered;
    // The field edits only at the end of its text, so its caret stays at the end.
    if (engine::InputField* field = inputField.Get()) field->SetText(filtered);
}

void RenameDialog::InitRenameDialog(const RenameDialogRequest& request) {
    if (engine::InputField* field = inputField.Get()) {
        field->characterLimit = request.characterLimit;
        field->SetTextWithoutNotify("");
    }
    previousText.clear();
    if (engine::Text* t = titleText.Get()) t->SetText(request.title);
    if (engine::Text* t = tipText.Get()) t->SetText(request.tip);
    if (engine::Text* t = conformText.Get()) t->SetText(request.conformText);
    if (engine::Text* t = cancelText.Get()) t->SetText(request.cancelText);
    onConfirm = request.onConfirm;
    onCancel = request.onCancel;
    isAutoExit = request.isAutoExit;
}

void RenameDialog::OcClickConfirm() {
    std::string text = inputField.Get() ? inputField.Get()->text() : std::string();
    if (onConfirm) onConfirm(text);
    if (isAutoExit) gameObject()->SetActive(false);
}

void RenameDialog::OnClickCancel() {
    if (onCancel) onCancel();
    gameObject()->SetActive(false);
}
