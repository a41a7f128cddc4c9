#include "UI/LoginPanel/LoginPanel.h"

#include "Online/CloudManager.h"
#include "Online/StoreAccountManager.h"
#include "UI/MainCanvas/InventoryGameFlow.h"

namespace {

// A store login, from the store's answer to the game server's, holds both buttons.
bool IsStoreLoginUnderWay() {
    StoreAccountManager* account = StoreAccountManager::Instance();
    CloudManager* cloud = CloudManager::Instance();
    return (account && account->IsStoreLoginInFlight()) || (cloud && cloud->IsStoreLoginInFlight());
}

}  // namespace

void LoginPanel::RenderLoginPanel() {
    if (StoreAccountManager* account = StoreAccountManager::Instance()) account->TrySilentLogin();
    RefreshButtons();
}

void LoginPanel::OnClickLocalLoginBtn() {
    InventoryGameFlow* flow = InventoryGameFlow::Find();
    if (!flow || flow->IsLoginPending() || IsStoreLoginUnderWay()) return;
    flow->OnSuccessLogin();
    RefreshButtons();
}

void LoginPanel::OnClickStoreLoginBtn() {
    InventoryGameFlow* flow = InventoryGameFlow::Find();
    if (!flow || flow->IsLoginPending() || IsStoreLoginUnderWay()) return;
    if (StoreAccountManager* account = StoreAccountManager::Instance()) account->OnClickStoreLoginBtn();
    RefreshButtons();
}

void LoginPanel::RefreshButtons() {
    InventoryGameFlow* flow = InventoryGameFlow::Find();
    // One login at a time: the local one waiting for the game to enter, or a store login.
    bool isFree = flow && !flow->IsLoginPending() && !IsStoreLoginUnderWay();
    if (engine::Button* b = localLoginBtn.Get()) b->interactable = isFree;
    if (engine::Button* b = storeLoginBtn.Get()) b->interactable = isFree;
}

void LoginPanel::Update() {
    RefreshButtons();
}
