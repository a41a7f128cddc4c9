// Puts a role in front of or behind a map object by where it stands against the object's sort line;
// checks the roles inside its trigger every 0.1 s of game time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener2D.h"

class SortingLayerChecker : public engine::ComponentOf<SortingLayerChecker>,
                            public engine::TriggerListener2D {
  public:
    // Heights of the sort line left and right of the centre, relative to the parent's position.
    float leftY = 0.0f;
    float rightY = 0.0f;
    int sortingOrder = 0;
    std::vector<engine::Ref<engine::GameObject>> checkingGameObjects;
    float timer = 0.0f;
    float checkInterval = 0.1f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void LateUpdate() override;
    void Check();
};
