// The inventory sample's answer to the rules' prompts: tips and notices are kept (and logged) so its
// tests can read what the player was told.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Services/PlayerPrompt.h"

class SampleUiHost : public PlayerPrompt {
  public:
    std::vector<std::string> tips;
    std::vector<std::string> notices;

    void ShowUpTip(const std::string& text, float seconds) override;
    void ShowNotice(const std::string& title, const std::string& text) override;
    void ShowPlainUpTip(const std::string& text, float seconds) override { ShowUpTip(text, seconds); }
    // The sample asks no questions and shows no fight: a notice is kept as one, a question logged.
    void ShowNoticeDialog(const std::string& title, const std::string& text, const std::string& buttonText,
                          float contentWidth, std::function<void()> onButton) override;
    void ShowConfirmDialog(ConfirmRequest request) override;
    void HideConfirmDialog() override {}

    bool HasTip(const std::string& text) const;
};
