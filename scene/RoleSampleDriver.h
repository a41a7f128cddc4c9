// Drives one role of the world sample: stands, walks to and fro, or holds fire, so a screenshot
// shows every way a role looks.
#pragma once

#include "View/HPBarType.h"
#include "engine/core/Component.h"

class RoleSampleDriver : public engine::ComponentOf<RoleSampleDriver> {
  public:
    enum class Mode { stand, walk, fire };
    Mode mode = Mode::stand;
    bool isFacingLeft = false;
    int enemyId = 0;  // the record whose loadout the role wears
    HPBarType barType = HPBarType::enemy;
    float walkTimer = 0.0f;

    void Start() override;
    void FixedUpdate() override;
};
