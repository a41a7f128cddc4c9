// What the game's rules ask the interface to put before the player: a passing tip, a notice to
// acknowledge, a question with its answers. The interface answers it in the scene's service table; the
// rules never see a screen.
#pragma once

#include <functional>
#include <string>

class PlayerPrompt {
  public:
    virtual ~PlayerPrompt() = default;

    virtual void ShowUpTip(const std::string& text, float seconds) = 0;
    virtual void ShowNotice(const std::string& title, const std::string& text) = 0;
    // The same tip with its text shown as it stands, markup and all (texts from outside the game).
    virtual void ShowPlainUpTip(const std::string& text, float seconds) = 0;
    // A notice whose one button runs onButton; no exit button.
    virtual void ShowNoticeDialog(const std::string& title, const std::string& text,
                                  const std::string& buttonText, float contentWidth,
                                  std::function<void()> onButton) = 0;

    // No exit and no ad button; the confirm button may carry the watch-ad icon (the dialog then stays
    // open after a press until the asker hides it).
    struct ConfirmRequest {
        std::string title;
        std::string content;
        std::string confirmText;
        bool isConfirmShowWatchAdIcon = false;
        std::string cancelText;
        std::function<void()> onConfirm;
        std::function<void()> onCancel;
    };
    virtual void ShowConfirmDialog(ConfirmRequest request) = 0;
    virtual void HideConfirmDialog() = 0;

    // The answer in the current scene's table, or nullptr (a storage test, a scene without screens).
    static PlayerPrompt* Find();
    // A tip through the answer; with none it is only logged.
    static void Tip(const std::string& text, float seconds = 1.5f);
    // A notice through the answer; with none it is logged as a warning.
    static void Notice(const std::string& title, const std::string& text);
};
