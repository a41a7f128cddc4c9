// What roles, the AI and the HUD ask of the battle manager: routing hits, the sides, area queries,
// the rescue arbitration and the warning of a coming throw. The battle manager puts itself into the
// scene's game services; role tests put a stand-in there.
#pragma once

#include <string_view>
#include <vector>

#include "Role/AttackInfo.h"
#include "Role/DamageResult.h"
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

class IBattleManager {
  public:
    virtual ~IBattleManager() = default;

    virtual DamageResult TakeDamage(const AttackInfo& attackInfo) = 0;
    virtual std::vector<engine::GameObject*> GetAllOpposingCampsRoles(engine::GameObject* target) = 0;
    virtual std::vector<engine::GameObject*> FindObjectInRange(engine::Vector3 center, float radius,
                                                               std::string_view tag) = 0;
    virtual void TryToRescue(engine::GameObject* target) = 0;
    virtual void PauseResuce(engine::GameObject* target) = 0;
    virtual void CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) = 0;
    virtual void CheckOnKillAllEnemy() = 0;
    // The roles on the asker's own side (for an enemy, without itself).
    virtual std::vector<engine::GameObject*> GetAllTeammate(engine::GameObject* role) = 0;
    virtual bool IsRoleBehindAnyBarrier(engine::GameObject* role) = 0;
    virtual bool IsCanRescue(engine::GameObject* rescuer, engine::GameObject* target) = 0;
    // A throw by the player warns every enemy's AI and the teammate's of where it will land.
    virtual void OnAmmunitionThrow(engine::GameObject* thrower, engine::GameObject* thrownObject,
                                   engine::Vector3 landingPoint) = 0;
};
