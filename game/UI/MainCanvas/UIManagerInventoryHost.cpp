/*
 * Registers itself in the scene's service table on Awake and turns the calls that arrive through
 * it into dialogs and tips. Tips, notices and the item dialog need UIManager, looked up afresh on
 * each call, so they work only while that singleton exists. The rename and mail dialogs bypass it:
 * they are reached through the Refs on this component, and an empty Ref makes the call do nothing.
 */
#include "UI/MainCanvas/UIManagerInventoryHost.h"

#include "UI/MailDialog/MailDialog.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/RenameDialog/RenameDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void UIManagerInventoryHost::Awake() {
    engine::ServiceTable& table = gameObject()->scene()->GameServices();
    // InventoryUiHost is put without a test, unlike PlayerPrompt below. UIManagerPlayerPrompt
    // makes the same test, so if both sit in one scene, the first to wake becomes the prompt.
    table.Put<InventoryUiHost>(this, this);
    // A prompt put before the interface woke (a test's recorder) keeps the tips.
    if (!table.Find<PlayerPrompt>()) table.Put<PlayerPrompt>(this, this);
}

void UIManagerInventoryHost::OnDestroy() {
    engine::ServiceTable& table = gameObject()->scene()->GameServices();
    table.Remove<InventoryUiHost>(this);
    table.Remove<PlayerPrompt>(this);
}

void UIManagerInventoryHost::ShowUpTip(const std::string& text, float seconds) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUpTip(text, seconds);
}

void UIManagerInventoryHost::ShowNotice(const std::string& title, const std::string& text) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowNoticeDialog(title, text, "确定", 918.0f, {});
    else
        engine::Log::Warning(title + "：" + text);
}

void UIManagerInventoryHost::ShowItemInfoDialog(const ItemInfoDialogRequest& request) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The target may be null here: the dialog then keeps its place and is only clamped sideways.
    ui->ShowItemInfoDialog(request.target.Get(), request.offsetY, request.title, request.text,
                           request.isShowPrice, request.price, request.isShowRepairBtn, request.repairPrice,
                           request.onRepair, request.isTitleWrap);
}

void UIManagerInventoryHost::ShowRenameDialog(const RenameDialogRequest& request) {
    RenameDialog* dialog = renameDialog.Get();
    if (!dialog) return;
    dialog->gameObject()->SetActive(true);
    // The last sibling lies in front, so the dialog covers the others under the same parent.
    dialog->rectTransform()->transform()->SetAsLastSibling();
    dialog->InitRenameDialog(request);
}

void UIManagerInventoryHost::HideRenameDialog() {
    if (RenameDialog* dialog = renameDialog.Get()) dialog->gameObject()->SetActive(false);
}

void UIManagerInventoryHost::ShowMailDialog(std::function<void()> exitAction) {
    MailDialog* dialog = mailDialog.Get();
    if (!dialog) return;
    dialog->gameObject()->SetActive(true);
    dialog->rectTransform()->transform()->SetAsLastSibling();
    // The exit action is moved into the dialog, so it must not be used here afterwards.
    dialog->Init(std::move(exitAction));
    dialog->RenderMailDialog();
}
