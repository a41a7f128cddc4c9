#include "UI/LoginPanel/LoginPanel.h"

#include "Online/CloudManager.h"
#include "Services/PlayerPrompt.h"
#include "UI/MainCanvas/InventoryGameFlow.h"
#include "UI/MainCanvas/InventoryUiHost.h"

void LoginPanel::RenderLoginPanel() {
    RefreshButtons();
}

void LoginPanel::OnClickLocalLoginBtn() {
    InventoryGameFlow* flow = InventoryGameFlow::Find();
    if (!flow || flow->IsLoginPending()) return;
    if (CloudManager* cloud = CloudManager::Instance(); cloud && cloud->IsStoreLoginInFlight()) return;
    flow->OnSuccessLogin();
    RefreshButtons();
}

void LoginPanel::OnClickStoreLoginBtn() {
    InventoryGameFlow* flow = InventoryGameFlow::Find();
    if (!flow || flow->IsLoginPending()) return;
    PlayerPrompt::Tip("商店账号登录暂未开放，请使用本地登录");
}

void LoginPanel::RefreshButtons() {
    InventoryGameFlow* flow = InventoryGameFlow::Find();
    // A store login waiting for the server holds both buttons too, so one login cannot start twice.
    CloudManager* cloud = CloudManager::Instance();
    bool isFree = flow && !flow->IsLoginPending() && !(cloud && cloud->IsStoreLoginInFlight());
    if (engine::Button* b = localLoginBtn.Get()) b->interactable = isFree;
    if (engine::Button* b = storeLoginBtn.Get()) b->interactable = isFree;
}

void LoginPanel::Update() {
    RefreshButtons();
}
