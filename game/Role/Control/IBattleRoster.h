// What the role controls ask of the battle manager beyond hits: the live enemies, a role's own side,
// and whether a role lies behind a barrier.
#pragma once

#include <vector>

namespace engine {
class GameObject;
}

class IBattleRoster {
  public:
    virtual ~IBattleRoster() = default;

    // BattleManager.enemyList, in the order they were generated.
    virtual std::vector<engine::GameObject*> EnemyList() const = 0;
    // The player for a "Player" role; the other enemies for an "Enemy" role.
    virtual std::vector<engine::GameObject*> GetAllTeammate(engine::GameObject* role) const = 0;
    virtual bool IsRoleBehindAnyBarrier(engine::GameObject* role) const = 0;
};
