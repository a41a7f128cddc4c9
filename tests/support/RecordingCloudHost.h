// Stands in for the interface under the game-server client: keeps every tip and counts the logins
// that would have started play.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Online/CloudHost.h"

class RecordingCloudHost : public CloudHost {
  public:
    std::vector<std::string> tips;
    std::vector<std::string> serverTips;
    std::vector<std::pair<std::string, std::string>> notices;  // title, description
    int loginCount = 0;

    void ShowTip(const std::string& text) override { tips.push_back(text); }
    void ShowServerTip(const std::string& text) override { serverTips.push_back(text); }
    void ShowNotice(const std::string& title, const std::string& description) override {
        notices.emplace_back(title, description);
    }
    void OnSuccessLogin() override { ++loginCount; }
    // Every tip in the order kinds were shown is not kept; this is all of them.
    std::vector<std::string> AllTips() const {
        std::vector<std::string> all = tips;
        all.insert(all.end(), serverTips.begin(), serverTips.end());
        return all;
    }
    void Clear() {
        tips.clear();
        serverTips.clear();
        notices.clear();
        loginCount = 0;
    }
};
