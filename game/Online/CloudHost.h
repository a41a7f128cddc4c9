// What the game-server client asks of the layers above it: tips and notices for the player and the
// start of play after a store login. The interface answers it; tests put a recorder in its place.
#pragma once

#include <string>

class CloudHost {
  public:
    virtual ~CloudHost() = default;

    // A tip in the game's own words (1.5 s).
    virtual void ShowTip(const std::string& text) = 0;
    // A tip whose text came from the server: shown as plain text, markup and all (1.5 s).
    virtual void ShowServerTip(const std::string& text) = 0;
    // A notice dialog with one confirm button ("确认") that only closes it.
    virtual void ShowNotice(const std::string& title, const std::string& description) = 0;
    // The store login reached the server: play starts (the login panel closes).
    virtual void OnSuccessLogin() = 0;
};
