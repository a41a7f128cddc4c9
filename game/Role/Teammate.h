// The AI teammate's role: set up from an enemy record; downed it calls for the player's rescue.
#pragma once

#include "DataConfig/EnemyConfig.h"
#include "Role/RoleBase.h"
#include "engine/core/Routine.h"

class Teammate : public engine::ComponentOf<Teammate, RoleBase> {
  public:
    EnemyConfig enemyConfig;

    // Without a record only the HP is reset.
    void Init(const EnemyConfig* config);
    DamageResult TakeDamage(const AttackInfo& attackInfo) override {
        return RoleBase::TakeDamage(attackInfo);
    }
    void OnDead() override;
    void OnDeadEntirely() override;
    void CompleteDieAnimation() override;
    const char* KindName() const override { return "Teammate"; }

  private:
    engine::Routine WaitThenSetIdle(float seconds);
};
