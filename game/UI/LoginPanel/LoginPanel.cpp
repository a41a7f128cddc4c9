#include "UI/LoginPanel/LoginPanel.h"

#include "UI/MainCanvas/InventoryGameFlow.h"
#include "UI/MainCanvas/InventoryUiHost.h"

void LoginPanel::RenderLoginPanel() {
    RefreshButtons();
}

void LoginPanel::OnClickLocalLoginBtn() {
    InventoryGameFlow* flow = InventoryGameFlow::Current();
    if (!flow || flow->IsLoginPending()) return;
    flow->OnSuccessLogin();
    RefreshButtons();
}

void LoginPanel::OnClickStoreLoginBtn() {
    InventoryGameFlow* flow = InventoryGameFlow::Current();
    if (!flow || flow->IsLoginPending()) return;
    InventoryUiHost::Tip("商店账号登录暂未开放，请使用本地登录");
}

void LoginPanel::RefreshButtons() {
    InventoryGameFlow* flow = InventoryGameFlow::Current();
    bool isFree = flow && !flow->IsLoginPending();
    if (engine::Button* b = localLoginBtn.Get()) b->interactable = isFree;
    if (engine::Button* b = storeLoginBtn.Get()) b->interactable = isFree;
}

void LoginPanel::Update() {
    RefreshButtons();
}
