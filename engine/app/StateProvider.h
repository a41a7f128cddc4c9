// A component that adds its sections to the driver's dump-state. The driver finds the providers in
// the scene, so a provider leaves with its object and nothing needs removing by hand.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class StateProvider {
  public:
    virtual ~StateProvider() = default;
    // Sets its own top-level keys of the state object (one section per subsystem).
    virtual void WriteState(nlohmann::json& state) const = 0;
};

}  // namespace engine
