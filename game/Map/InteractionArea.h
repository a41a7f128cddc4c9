// A walk-in zone of the hub: runs its handlers when the main player walks in and when it walks out.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/TriggerListener2D.h"

class InteractionArea : public engine::ComponentOf<InteractionArea>, public engine::TriggerListener2D {
  public:
    // Registered handlers add up and run in the order of registration.
    std::vector<std::function<void()>> enterAction;
    std::vector<std::function<void()>> exitAction;

    void AddEnterAction(std::function<void()> action) { enterAction.push_back(std::move(action)); }
    void AddExitAction(std::function<void()> action) { exitAction.push_back(std::move(action)); }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
