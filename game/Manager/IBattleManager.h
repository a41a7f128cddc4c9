// What roles ask of the battle manager: routing hits, the opposing roles, area queries and the
// rescue arbitration. The battle manager installs itself; until then a stand-in does.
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

    // The installed battle manager, or nullptr.
    static IBattleManager* Get();
    static void Install(IBattleManager* battleManager);
    // Only the installed one is removed.
    static void Uninstall(IBattleManager* battleManager);

    virtual DamageResult TakeDamage(const AttackInfo& attackInfo) = 0;
    virtual std::vector<engine::GameObject*> GetAllOpposingCampsRoles(engine::GameObject* target) = 0;
    virtual std::vector<engine::GameObject*> FindObjectInRange(engine::Vector3 center, float radius,
                                                               std::string_view tag) = 0;
    virtual void TryToRescue(engine::GameObject* target) = 0;
    virtual void PauseResuce(engine::GameObject* target) = 0;
    virtual void CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) = 0;
    virtual void CheckOnKillAllEnemy() = 0;
};
