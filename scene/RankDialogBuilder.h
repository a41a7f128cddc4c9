// The rank dialog's objects: tabs on the left, the list with its heading, the fixed own row, the
// rename and close buttons; hidden until the main menu's rank button opens it.
#pragma once

#include "engine/ui/RectTransform.h"

class RankDialog;

class RankDialogBuilder {
  public:
    static RankDialog* Build(engine::RectTransform& parent);
};
