// The raid's healing, surgery and armour repair: what the carried props allow, and using them on the
// player or, without cost, on the teammate.
#pragma once

namespace engine {
class GameObject;
}
class GameManager;

class RaidRecovery {
  public:
    explicit RaidRecovery(GameManager& owner) : game(&owner) {}
    // A copy (a cloned controller) serves its own controller once that wakes.
    void Bind(GameManager& owner) { game = &owner; }

    bool IsCanRecover();
    int GetCurrentNeedOperationCount();
    void DoRecover(engine::GameObject* targetObj);
    // Removes up to this many of the surgery-bound wounds, the worst first.
    static void DoOperation(engine::GameObject* targetObj, int operationCount);
    bool IsCanRepair();
    void DoRepair(engine::GameObject* targetObj);

  private:
    GameManager* game;
};
