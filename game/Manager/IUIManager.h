// What roles ask of the UI service: a floating tip.
#pragma once

#include <string_view>

class IUIManager {
  public:
    virtual ~IUIManager() = default;

    // The installed UI service, or nullptr.
    static IUIManager* Get();
    static void Install(IUIManager* uiManager);
    static void Uninstall(IUIManager* uiManager);

    virtual void ShowUpTip(std::string_view text, float duration) = 0;
};
