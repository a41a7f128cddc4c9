// The training room's doors: a stay of their own fixed 2 s, apart from the raid exits' 3 s and 15 s,
// counted once until the player walks out and in again.
#pragma once

#include <string>

#include "Map/MapStayInteractor.h"

class TrainingRoomStayZone : public engine::ComponentOf<TrainingRoomStayZone, MapStayInteractor> {
  public:
    float targetStayTime = 2.0f;

    void StayUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  protected:
    // The target in its shortest decimal form, for the bar's text: "2".
    std::string TargetSecondsText() const;
};
