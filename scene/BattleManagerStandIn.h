// Stands in for the battle manager until it lands: hits go straight to the target's role kind, sides
// are the tags "Player" and "Enemy", rescues go to the target's controller. The RaidFlowStandIn on the
// same object sends the roles' battle requests here when the scene has no battle manager.
#pragma once

#include <string_view>
#include <vector>

#include "Role/AttackInfo.h"
#include "Role/DamageResult.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class BattleManagerStandIn : public engine::ComponentOf<BattleManagerStandIn> {
  public:
    int killAllEnemyChecks = 0;
    int completedRescues = 0;
    int ammunitionThrowWarnings = 0;

    DamageResult TakeDamage(const AttackInfo& attackInfo);
    std::vector<engine::GameObject*> GetAllOpposingCampsRoles(engine::GameObject* target);
    std::vector<engine::GameObject*> FindObjectInRange(engine::Vector3 center, float radius,
                                                       std::string_view tag);
    void TryToRescue(engine::GameObject* target);
    void PauseResuce(engine::GameObject* target);
    void CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target);
    void CheckOnKillAllEnemy() { ++killAllEnemyChecks; }
    void OnAmmunitionThrow(engine::GameObject*, engine::GameObject*, engine::Vector3) {
        ++ammunitionThrowWarnings;
    }
};
