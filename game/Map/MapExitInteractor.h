// An exit of the raid: after the stay it leaves the level through its own exit, to the next level or
// out of the raid by its exit type.
#pragma once

#include "Map/ExitType.h"
#include "Map/MapStayInteractor.h"

class MapExitInteractor : public engine::ComponentOf<MapExitInteractor, MapStayInteractor> {
  public:
    int exitIndex = 1;
    ExitType exitType = ExitType::nextLevel;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCompleteStay() override;
    std::string StayText() const override;
};
