// Tells whoever listens when its panel is shown or hidden (its object becomes active or inactive in the
// tree), so a screen that depends on which panels are up follows them instead of polling.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class PanelShownEvents : public engine::ComponentOf<PanelShownEvents> {
  public:
    // True when shown.
    engine::Event<bool> shownChanged;

    void OnEnable() override { shownChanged.Raise(true); }
    void OnDisable() override { shownChanged.Raise(false); }
};
