// A zone that counts how long the player stands in it and then acts once per stay: the base of the
// raid's exits and of the training-room doors.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/physics/TriggerListener2D.h"

class MapFlowView;

class MapStayInteractor : public engine::ComponentOf<MapStayInteractor>, public engine::TriggerListener2D {
  public:
    static constexpr float normalStayTime = 3.0f;
    static constexpr float encounterStayTime = 15.0f;

    bool isStaying = false;
    float stayTime = 0.0f;
    // The stay reached its target and acted; cleared when the player leaves.
    bool isCompleteStay = false;

    // 15 s during an encounter, else 3 s.
    float TargetStayTime() const;

    void Update() override { StayUpdate(); }
    virtual void StayUpdate();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    virtual void OnCompleteStay();
    // The progress bar's text.
    virtual std::string StayText() const;

  protected:
    static bool IsMainPlayer(const engine::Collider2D& other);
    static MapFlowView* View();
};
