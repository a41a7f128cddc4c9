#include "scene/SampleUiHost.h"

#include <algorithm>

#include "UI/MailDialog/MailDialog.h"
#include "UI/RenameDialog/RenameDialog.h"
#include "engine/core/Log.h"

void SampleUiHost::ShowUpTip(const std::string& text, float seconds) {
    (void)seconds;
    tips.push_back(text);
    engine::Log::Info("[UIManager] " + text);
}

void SampleUiHost::ShowNotice(const std::string& title, const std::string& text) {
    notices.push_back(text);
    engine::Log::Warning(title + "：" + text);
}

void SampleUiHost::ShowItemInfoDialog(const ItemInfoDialogRequest& request) {
    itemInfo = request;
    ++itemInfoCount;
}

void SampleUiHost::ShowRenameDialog(const RenameDialogRequest& request) {
    if (RenameDialog* dialog = renameDialog.Get()) {
        dialog->gameObject()->SetActive(true);
        dialog->rectTransform()->transform()->SetAsLastSibling();
        dialog->InitRenameDialog(request);
    }
}

void SampleUiHost::HideRenameDialog() {
    if (RenameDialog* dialog = renameDialog.Get()) dialog->gameObject()->SetActive(false);
}

void SampleUiHost::ShowMailDialog(std::function<void()> exitAction) {
    MailDialog* dialog = mailDialog.Get();
    if (!dialog) return;
    dialog->gameObject()->SetActive(true);
    dialog->rectTransform()->transform()->SetAsLastSibling();
    dialog->Init(std::move(exitAction));
    dialog->RenderMailDialog();
}

bool SampleUiHost::HasTip(const std::string& text) const {
    return std::find(tips.begin(), tips.end(), text) != tips.end();
}
