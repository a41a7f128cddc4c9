// The interface service's dialogs that the inventory screens open (tips go through PlayerPrompt). The
// scene puts one host into its service table; without it the dialogs do not open.
#pragma once

#include <functional>
#include <string>

#include "UI/ItemInfoDialog/ItemInfoDialogRequest.h"
#include "UI/RenameDialog/RenameDialogRequest.h"

class InventoryUiHost {
  public:
    virtual ~InventoryUiHost() = default;

    virtual void ShowItemInfoDialog(const ItemInfoDialogRequest& request) = 0;
    virtual void ShowRenameDialog(const RenameDialogRequest& request) = 0;
    virtual void HideRenameDialog() = 0;
    virtual void ShowMailDialog(std::function<void()> exitAction) = 0;

    // The host in the current scene's table, or nullptr.
    static InventoryUiHost* Find();
};
