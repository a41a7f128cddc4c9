// Marks a dialog or panel for the platform's back key (Escape on a desktop, the back button of a
// phone): while it is the topmost one shown, the key does what its own close control does. A dialog
// without such a control is marked too, so the key does nothing under it instead of closing what lies
// below.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;

class BackKeyTarget : public ComponentOf<BackKeyTarget> {
  public:
    // The close controls, first choice first; the key clicks the first one shown and interactable.
    std::vector<Ref<Button>> closeButtons;
    // With no close control shown, the key hides the object itself (a pop-up closed by a tap outside).
    bool isHiddenByBackKey = false;

    // Runs the close; false when nothing could run.
    bool Back();

    void RemapReferences(const CloneMap& map) override;
};

}  // namespace engine
