// The interface's answer to the rules' prompts: tips, notices and questions go to the UI service. In
// the scene's service table while it lives.
#pragma once

#include "Services/PlayerPrompt.h"
#include "engine/core/Component.h"

class UIManagerPlayerPrompt : public engine::ComponentOf<UIManagerPlayerPrompt>, public PlayerPrompt {
  public:
    void ShowUpTip(const std::string& text, float seconds) override;
    void ShowNotice(const std::string& title, const std::string& text) override;
    void ShowPlainUpTip(const std::string& text, float seconds) override;
    void ShowNoticeDialog(const std::string& title, const std::string& text, const std::string& buttonText,
                          float contentWidth, std::function<void()> onButton) override;
    void ShowConfirmDialog(ConfirmRequest request) override;
    void HideConfirmDialog() override;

    void Awake() override;
    void OnDestroy() override;
};
