// The inventory sample's interface host, without the UI service: tips and notices are kept (and
// logged), the item dialog's request is kept so its repair can be pressed, the rename and mail dialogs
// are the screens' own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Services/PlayerPrompt.h"
#include "UI/MainCanvas/InventoryUiHost.h"
#include "engine/core/Ref.h"

class MailDialog;
class RenameDialog;

class SampleUiHost : public InventoryUiHost, public PlayerPrompt {
  public:
    std::vector<std::string> tips;
    std::vector<std::string> notices;
    std::optional<ItemInfoDialogRequest> itemInfo;
    int itemInfoCount = 0;
    engine::Ref<RenameDialog> renameDialog;
    engine::Ref<MailDialog> mailDialog;

    void ShowUpTip(const std::string& text, float seconds) override;
    void ShowNotice(const std::string& title, const std::string& text) override;
    void ShowItemInfoDialog(const ItemInfoDialogRequest& request) override;
    void ShowRenameDialog(const RenameDialogRequest& request) override;
    void HideRenameDialog() override;
    void ShowMailDialog(std::function<void()> exitAction) override;

    bool HasTip(const std::string& text) const;
};
