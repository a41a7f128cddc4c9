// An enemy's, a boss's or a training dummy's role: set up from its record with HP growth by level;
// a fallen enemy leaves a loot box at the end of its fall, a boss at once.
#pragma once

#include "DataConfig/EnemyConfig.h"
#include "DataConfig/PropConfig.h"
#include "Role/RoleBase.h"

class Enemy : public engine::ComponentOf<Enemy, RoleBase> {
  public:
    EnemyConfig enemyConfig;
    // The first throwable of the record; the AI throws it.
    AmmunitionType ammunitionType = AmmunitionType::none;
    // The loot box of this life was left.
    bool isLootDropped = false;

    void Init(const EnemyConfig* config);
    DamageResult TakeDamage(const AttackInfo& attackInfo) override {
        return RoleBase::TakeDamage(attackInfo);
    }
    void OnDead() override;
    void OnDeadEntirely() override;
    void CompleteDieAnimation() override;
    const char* KindName() const override { return "Enemy"; }

    bool IsBoss() const { return enemyConfig.enemyType == EnemyType::boss; }

  private:
    void DropLootBoxAndLeave();
    void OnBossDefeated();
};
