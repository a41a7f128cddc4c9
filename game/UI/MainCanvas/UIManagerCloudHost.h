// The interface's answer to the game-server client: its tips go to the UI service, a store login
// that reached the server starts play through the game flow.
#pragma once

#include "Online/CloudHost.h"

class UIManagerCloudHost : public CloudHost {
  public:
    void ShowTip(const std::string& text) override;
    void ShowServerTip(const std::string& text) override;
    void ShowNotice(const std::string& title, const std::string& description) override;
    void OnSuccessLogin() override;
};
