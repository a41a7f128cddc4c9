// Stands in for the battle manager until it lands: hits go straight to the target's role kind,
// sides are the tags "Player" and "Enemy", rescues go to the target's controller.
#pragma once

#include "Role/IBattleManager.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class BattleManagerStandIn : public engine::ComponentOf<BattleManagerStandIn>, public IBattleManager {
  public:
    int killAllEnemyChecks = 0;
    int completedRescues = 0;

    void Awake() override { gameObject()->scene()->GameServices().Put<IBattleManager>(this, this); }
    void OnDestroy() override { gameObject()->scene()->GameServices().Remove<IBattleManager>(this); }

    DamageResult TakeDamage(const AttackInfo& attackInfo) override;
    std::vector<engine::GameObject*> GetAllOpposingCampsRoles(engine::GameObject* target) override;
    std::vector<engine::GameObject*> FindObjectInRange(engine::Vector3 center, float radius,
                                                       std::string_view tag) override;
    void TryToRescue(engine::GameObject* target) override;
    void PauseResuce(engine::GameObject* target) override;
    void CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) override;
    void CheckOnKillAllEnemy() override { ++killAllEnemyChecks; }
    std::vector<engine::GameObject*> GetAllTeammate(engine::GameObject* role) override;
    bool IsRoleBehindAnyBarrier(engine::GameObject*) override { return false; }
    bool IsCanRescue(engine::GameObject* rescuer, engine::GameObject* target) override;
    void OnAmmunitionThrow(engine::GameObject*, engine::GameObject*, engine::Vector3) override {
        ++ammunitionThrowWarnings;
    }
    int ammunitionThrowWarnings = 0;
};
