#include "UI/RenameDialog/RenameDialog.h"

void RenameDialog::InitRenameDialog(const RenameDialogRequest& request) {
    if (engine::InputField* field = inputField.Get()) {
        field->characterLimit = request.characterLimit;
        field->SetTextWithoutNotify("");
    }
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
