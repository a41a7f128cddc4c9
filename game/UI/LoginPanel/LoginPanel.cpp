#include "UI/LoginPanel/LoginPanel.h"

#include "Online/CloudManager.h"
#include "Online/StoreAccountManager.h"
#include "Raid/GameManager.h"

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
    // The local login completes within its click; only a store login under way holds it.
    GameManager* game = GameManager::Instance();
    if (!game || IsStoreLoginUnderWay()) return;
    game->OnSuccessLogin();
    RefreshButtons();
}

void LoginPanel::OnClickStoreLoginBtn() {
    if (!GameManager::Instance() || IsStoreLoginUnderWay()) return;
    if (StoreAccountManager* account = StoreAccountManager::Instance()) account->OnClickStoreLoginBtn();
    RefreshButtons();
}

void LoginPanel::RefreshButtons() {
    // One login at a time: a store login under way holds both buttons.
    bool isFree = GameManager::Instance() && !IsStoreLoginUnderWay();
    if (engine::Button* b = localLoginBtn.Get()) b->interactable = isFree;
    if (engine::Button* b = storeLoginBtn.Get()) b->interactable = isFree;
}

void LoginPanel::Update() {
    RefreshButtons();
}
