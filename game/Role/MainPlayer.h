// The player's role: downed it waits for the teammate's rescue; dead for good it loses the raid.
#pragma once

#include "Role/RoleBase.h"
#include "engine/core/Routine.h"

class MainPlayer : public engine::ComponentOf<MainPlayer, RoleBase> {
  public:
    void OnDead() override;
    void OnDeadEntirely() override;
    void CompleteDieAnimation() override;
    const char* KindName() const override { return "MainPlayer"; }

    // The raid was failed in this life; a life starts when the role is downed anew.
    bool isRaidFailed = false;

  private:
    engine::Routine WaitThenSetIdle(float seconds);
};
