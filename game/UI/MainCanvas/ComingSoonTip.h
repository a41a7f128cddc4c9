// Marks a screen or tab whose content has not landed yet: opening it tells the player so with a
// floating tip instead of showing an empty frame without a word.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ComingSoonTip : public engine::ComponentOf<ComingSoonTip> {
  public:
    std::string tip;

    // Shows the tip of the marker on `screen`, if it carries one; true when it did.
    static bool TellIfComingSoon(const engine::GameObject* screen);
};
