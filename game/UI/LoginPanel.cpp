/*
 * Derives both buttons from the current game flow on render, after a local click and on every
 * update, so a login that ends elsewhere frees the local button without telling this panel.
 */
#include "UI/LoginPanel.h"

#include "UI/InventoryGameFlow.h"

void LoginPanel::RenderLoginPanel() {
    RefreshButtons();
}

void LoginPanel::OnClickLocalLoginBtn() {
    InventoryGameFlow* flow = InventoryGameFlow::Current();
    if (!flow || flow->IsLoginPending()) return;
    flow->OnSuccessLogin();
    RefreshButtons();
}

void LoginPanel::RefreshButtons() {
    InventoryGameFlow* flow = InventoryGameFlow::Current();
    bool isFree = flow && !flow->IsLoginPending();
    if (engine::Button* b = localLoginBtn.Get()) b->interactable = isFree;
    if (engine::Button* b = storeLoginBtn.Get()) b->interactable = false;
}

void LoginPanel::Update() {
    RefreshButtons();
}
