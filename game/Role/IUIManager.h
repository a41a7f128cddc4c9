// What roles and the battle ask of the UI service: a floating tip, the confirm and notice dialogs. The
// UI service puts itself into the scene's game services.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class IUIManager {
  public:
    virtual ~IUIManager() = default;

    virtual void ShowUpTip(std::string_view text, float duration) = 0;
    // The same tip with its text shown as it stands, markup and all (texts from outside the game).
    virtual void ShowPlainUpTip(std::string_view text, float duration) = 0;

    // No exit and no ad button; the confirm button may carry the watch-ad icon (the dialog then
    // stays open after a press until the caller hides it).
    struct ConfirmDialogRequest {
        std::string title;
        std::string content;
        std::string confirmText;
        bool isConfirmShowWatchAdIcon = false;
        std::string cancelText;
        std::function<void()> onConfirm;
        std::function<void()> onCancel;
    };
    virtual void ShowConfirmDialog(ConfirmDialogRequest request) = 0;
    virtual void HideConfirmDialog() = 0;
    // No exit button; the one button runs onButton.
    virtual void ShowNoticeDialog(std::string title, std::string content, std::string buttonText,
                                  float contentWidth, std::function<void()> onButton) = 0;
};
