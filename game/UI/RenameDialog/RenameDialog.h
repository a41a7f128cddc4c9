// The text-entry dialog for a nickname: limits the length, masks listed words as they are typed and
// passes the text to its caller, who decides whether the name is taken.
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
    // The last text the filter saw, so its own rewrite of the input is not filtered again.
    std::string previousText;

    void Awake() override;
    void OnDestroy() override;
    void InitRenameDialog(const RenameDialogRequest& request);
    void OnInputValueChanged(const std::string& value);
    void OcClickConfirm();
    void OnClickCancel();

  private:
    int valueChangedListener = 0;
};
