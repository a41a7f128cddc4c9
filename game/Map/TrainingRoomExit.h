// The training room's way out: standing 2 s in it ends the tutorial's training-room part while the
// tutorial runs, else returns to the main menu.
#pragma once

#include "Map/MapStayInteractor.h"

class TrainingRoomExit : public engine::ComponentOf<TrainingRoomExit, MapStayInteractor> {
  public:
    float targetStayTime = 2.0f;

    void StayUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCompleteStay() override;
    std::string StayText() const override;
};
