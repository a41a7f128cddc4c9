// The inventory screens' interface host in the game, and the answer to the rules' prompts: tips, notices
// and the item dialog go to the UI service, the rename and mail dialogs are the root screen's own. In
// the scene's service table while it lives.
#pragma once

#include "Services/PlayerPrompt.h"
#include "UI/MainCanvas/InventoryUiHost.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MailDialog;
class RenameDialog;

class UIManagerInventoryHost : public engine::ComponentOf<UIManagerInventoryHost>,
                               public InventoryUiHost,
                               public PlayerPrompt {
  public:
    engine::Ref<RenameDialog> renameDialog;
    engine::Ref<MailDialog> mailDialog;

    void ShowUpTip(const std::string& text, float seconds) override;
    void ShowNotice(const std::string& title, const std::string& text) override;
    void ShowItemInfoDialog(const ItemInfoDialogRequest& request) override;
    void ShowRenameDialog(const RenameDialogRequest& request) override;
    void HideRenameDialog() override;
    void ShowMailDialog(std::function<void()> exitAction) override;

    void Awake() override;
    void OnDestroy() override;
};
