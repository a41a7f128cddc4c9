// What the game's rules ask the interface to put before the player: a passing tip and a notice to
// acknowledge. The interface answers it in the scene's service table; the rules never see a screen.
#pragma once

#include <string>

class PlayerPrompt {
  public:
    virtual ~PlayerPrompt() = default;

    virtual void ShowUpTip(const std::string& text, float seconds) = 0;
    virtual void ShowNotice(const std::string& title, const std::string& text) = 0;

    // The answer in the current scene's table, or nullptr (a storage test, a scene without screens).
    static PlayerPrompt* Find();
    // A tip through the answer; with none it is only logged.
    static void Tip(const std::string& text, float seconds = 1.5f);
    // A notice through the answer; with none it is logged as a warning.
    static void Notice(const std::string& title, const std::string& text);
};
