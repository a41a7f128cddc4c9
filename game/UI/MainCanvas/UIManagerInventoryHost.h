// The inventory screens' interface host in the game: tips and the item dialog go to the UI service,
// the rename and mail dialogs are the root screen's own. Installs itself while it is awake.
#pragma once

#include "UI/MainCanvas/InventoryUiHost.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MailDialog;
class RenameDialog;

class UIManagerInventoryHost : public engine::ComponentOf<UIManagerInventoryHost>, public InventoryUiHost {
  public:
    engine::Ref<RenameDialog> renameDialog;
    engine::Ref<MailDialog> mailDialog;

    void ShowUpTip(const std::string& text, float seconds) override;
    void ShowItemInfoDialog(const ItemInfoDialogRequest& request) override;
    void ShowRenameDialog(const RenameDialogRequest& request) override;
    void HideRenameDialog() override;
    void ShowMailDialog(std::function<void()> exitAction) override;

    void Awake() override;
    void OnDestroy() override;
};
