// What a raid's end books: the finds valued and handed to the tasks, the experience, the ranked score
// and the safe-box extension's count, with the records as they stood before, which the settlement
// screen shows and a revive gives back.
#pragma once

#include <vector>

class GameManager;

class RaidSettlement {
  public:
    explicit RaidSettlement(GameManager& owner) : game(&owner) {}
    // A copy (a cloned controller) serves its own controller once that wakes.
    void Bind(GameManager& owner) { game = &owner; }

    std::vector<int> bringOutItemIdList;
    // The raid's experience was booked a second time (a watched ad on the settlement screen).
    bool isUseDoubleExperience = false;
    int lastPlayerLevel = 0;
    int lastPlayerExperience = 0;
    int lastResidueUseExtendSafeBoxGameCount = 0;
    int lastTier = 0;
    int lastTierLevel = 0;
    int lastTierScore = 0;

    // The carried finds not yet brought out: listed, valued into the raid's experience, then marked.
    void ValueBringOutItems();
    void GameSettlement();
    // The level, experience, tier and safe-box count as they were before the last booking.
    void RestoreBookedRecords();
    // Books the raid's experience once more; the flag keeps it to once a raid.
    void UseDoubleExperience();

  private:
    GameManager* game;
};
