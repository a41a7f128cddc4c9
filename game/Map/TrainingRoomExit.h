// The training room's way out: standing 2 s in it ends the tutorial's training-room part while the
// tutorial runs, else returns to the main menu.
#pragma once

#include "Map/TrainingRoomStayZone.h"

class TrainingRoomExit : public engine::ComponentOf<TrainingRoomExit, TrainingRoomStayZone> {
  public:
    void OnCompleteStay() override;
    std::string StayText() const override;
};
