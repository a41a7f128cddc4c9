// The interface service's operations that the inventory screens call: tips and the hosted dialogs.
// The scene installs one host; without it tips are only logged and dialogs do not open.
#pragma once

#include <functional>
#include <string>

#include "UI/ItemInfoDialog/ItemInfoDialogRequest.h"
#include "UI/RenameDialog/RenameDialogRequest.h"

class InventoryUiHost {
  public:
    virtual ~InventoryUiHost() = default;

    virtual void ShowUpTip(const std::string& text, float seconds) = 0;
    virtual void ShowItemInfoDialog(const ItemInfoDialogRequest& request) = 0;
    virtual void ShowRenameDialog(const RenameDialogRequest& request) = 0;
    virtual void HideRenameDialog() = 0;
    virtual void ShowMailDialog(std::function<void()> exitAction) = 0;

    static InventoryUiHost* Current();
    // The host lives as long as the scene's interface; null uninstalls it.
    static void Install(InventoryUiHost* host);
    static void Tip(const std::string& text);
};
