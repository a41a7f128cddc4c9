/*
 * Records tips and item-information requests so they can be queried, and opens the real rename and
 * mail dialogs. An opened dialog is activated, moved last among its siblings so that it draws over
 * them, and then given its request.
 */
#include "UI/MainCanvas/InventoryUiHostStandIn.h"

#include <algorithm>

#include "UI/MailDialog/MailDialog.h"
#include "UI/RenameDialog/RenameDialog.h"
#include "engine/core/Log.h"

void InventoryUiHostStandIn::ShowUpTip(const std::string& text, float seconds) {
    (void)seconds;
    tips.push_back(text);
    engine::Log::Info("[UIManager] " + text);
}

void InventoryUiHostStandIn::ShowItemInfoDialog(const ItemInfoDialogRequest& request) {
    // Only the latest request is kept; the counter tells how many came in.
    itemInfo = request;
    ++itemInfoCount;
}

void InventoryUiHostStandIn::ShowRenameDialog(const RenameDialogRequest& request) {
    if (RenameDialog* dialog = renameDialog.Get()) {
        dialog->gameObject()->SetActive(true);
        dialog->rectTransform()->transform()->SetAsLastSibling();
        dialog->InitRenameDialog(request);
    }
}

void InventoryUiHostStandIn::HideRenameDialog() {
    if (RenameDialog* dialog = renameDialog.Get()) dialog->gameObject()->SetActive(false);
}

void InventoryUiHostStandIn::ShowMailDialog(std::function<void()> exitAction) {
    MailDialog* dialog = mailDialog.Get();
    // Without a dialog the exit action is dropped uncalled, so a caller cannot rely on it to run.
    if (!dialog) return;
    dialog->gameObject()->SetActive(true);
    dialog->rectTransform()->transform()->SetAsLastSibling();
    dialog->Init(std::move(exitAction));
    dialog->RenderMailDialog();
}

bool InventoryUiHostStandIn::HasTip(const std::string& text) const {
    // Matches a whole tip exactly, not a part of one.
    return std::find(tips.begin(), tips.end(), text) != tips.end();
}
