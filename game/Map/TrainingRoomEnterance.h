// The hub's door to the training room: standing 2 s in it wipes the screen and, 1.5 s later, enters
// the training room.
#pragma once

#include "Map/MapStayInteractor.h"
#include "engine/core/Routine.h"

class TrainingRoomEnterance : public engine::ComponentOf<TrainingRoomEnterance, MapStayInteractor> {
  public:
    static constexpr float cutToDuration = 2.0f;
    static constexpr float enterWait = 1.5f;

    float targetStayTime = 2.0f;

    void StayUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCompleteStay() override;
    std::string StayText() const override;

  private:
    engine::Routine PlayEnterSecretServiceAnimation();
};
