// What a raid's end books: the finds valued and handed to the tasks, the experience, the ranked score
// and the safe-box extension's count, with the records as they stood before, which the settlement
// screen shows and a revive gives back.
#pragma once

#include <utility>
#include <vector>

class GameManager;

class RaidSettlement {
  public:
    explicit RaidSettlement(GameManager& owner) : game(&owner) {}
    // A copy (a cloned controller) serves its own controller once that wakes.
    void Bind(GameManager& owner) { game = &owner; }

    // What the settlement screen shows: the finds brought out, whether the experience was booked a
    // second time (a watched ad there), and the records as they stood before the booking.
    const std::vector<int>& bringOutItemIdList() const { return bringOutItemIdList_; }
    bool isUseDoubleExperience() const { return isUseDoubleExperience_; }
    int lastPlayerLevel() const { return lastPlayerLevel_; }
    int lastPlayerExperience() const { return lastPlayerExperience_; }
    int lastResidueUseExtendSafeBoxGameCount() const { return lastResidueUseExtendSafeBoxGameCount_; }
    int lastTier() const { return lastTier_; }
    int lastTierLevel() const { return lastTierLevel_; }
    int lastTierScore() const { return lastTierScore_; }

    // A new raid may book its experience twice once more.
    void StartRaid() { isUseDoubleExperience_ = false; }
    // A settlement screen laid out without a raid (tests): the finds, the records before.
    void PutBringOutItems(std::vector<int> itemIds) { bringOutItemIdList_ = std::move(itemIds); }
    void PutLastPlayerRecords(int level, int experience) {
        lastPlayerLevel_ = level;
        lastPlayerExperience_ = experience;
    }
    void PutLastTierRecords(int tier, int level, int score) {
        lastTier_ = tier;
        lastTierLevel_ = level;
        lastTierScore_ = score;
    }

    // The carried finds not yet brought out: listed, valued into the raid's experience, then marked.
    void ValueBringOutItems();
    void GameSettlement();
    // The level, experience, tier and safe-box count as they were before the last booking.
    void RestoreBookedRecords();
    // Books the raid's experience once more; the flag keeps it to once a raid.
    void UseDoubleExperience();

  private:
    GameManager* game;
    std::vector<int> bringOutItemIdList_;
    bool isUseDoubleExperience_ = false;
    int lastPlayerLevel_ = 0;
    int lastPlayerExperience_ = 0;
    int lastResidueUseExtendSafeBoxGameCount_ = 0;
    int lastTier_ = 0;
    int lastTierLevel_ = 0;
    int lastTierScore_ = 0;
};
