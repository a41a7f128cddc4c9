// The interface's answer to the rules' prompts: tips and notices go to the UI service. In the scene's
// service table while it lives.
#pragma once

#include "Services/PlayerPrompt.h"
#include "engine/core/Component.h"

class UIManagerPlayerPrompt : public engine::ComponentOf<UIManagerPlayerPrompt>, public PlayerPrompt {
  public:
    void ShowUpTip(const std::string& text, float seconds) override;
    void ShowNotice(const std::string& title, const std::string& text) override;

    void Awake() override;
    void OnDestroy() override;
};
