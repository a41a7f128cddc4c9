// What the role controls ask of the game controller: whether the player can heal or repair, and
// the teammate's container searches on this map.
#pragma once

class IGameManagerForControl {
  public:
    virtual ~IGameManagerForControl() = default;

    // GameManager.IsCanRecover: shows its own shortage tips.
    virtual bool IsCanRecover() = 0;
    // GameManager.IsCanRepair: shows no tip.
    virtual bool IsCanRepair() = 0;
    // The teammate is searching a container now.
    virtual bool IsTeammateSearchingContainer() const = 0;
    virtual bool IsTeammateSearchedContainer() const = 0;
    virtual bool IsTeammateSearchedBattleReward() const = 0;
};
