// The hub's door to the training room: standing 2 s in it wipes the screen and, 1.5 s later, enters
// the training room.
#pragma once

#include "Map/TrainingRoomStayZone.h"
#include "engine/core/Routine.h"

class TrainingRoomEnterance : public engine::ComponentOf<TrainingRoomEnterance, TrainingRoomStayZone> {
  public:
    static constexpr float cutToDuration = 2.0f;
    static constexpr float enterWait = 1.5f;

    void OnCompleteStay() override;
    std::string StayText() const override;

  private:
    engine::Routine PlayEnterSecretServiceAnimation();
};
