// The search trigger of a container: offers the player a floating search button while the player
// stands in it, and lets the teammate start its own search when it walks in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener2D.h"

class SearchArea : public engine::ComponentOf<SearchArea>, public engine::TriggerListener2D {
  public:
    engine::Ref<engine::GameObject> containerObj;
    engine::Ref<engine::GameObject> searchBtnObj;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Takes the button's actions away and hides it (which gives it back to its pool).
    void ReleaseSearchBtn();
};
