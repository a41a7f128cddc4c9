// The text-entry dialog for a nickname: limits the length and passes the text to its caller, who
// decides whether the name is taken (the sensitive-word filter joins with the nickname filter).
#pragma once

#include <functional>
#include <string>

#include "UI/RenameDialog/RenameDialogRequest.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class RenameDialog : public engine::ComponentOf<RenameDialog, engine::UiBehaviour> {
  public:
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::Text> conformText;
    engine::Ref<engine::Text> cancelText;
    std::function<void(const std::string&)> onConfirm;
    std::function<void()> onCancel;
    bool isAutoExit = true;

    void InitRenameDialog(const RenameDialogRequest& request);
    void OcClickConfirm();
    void OnClickCancel();
};
