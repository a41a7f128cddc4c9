// The revive after a death: the loadout kept as the player fell with it, the revives left, and the
// countdown that brings the player back on the same level.
#pragma once

#include <optional>

#include "Save/TempRecordMainPlayerData.h"
#include "engine/core/Routine.h"

class GameManager;

class RaidRevive {
  public:
    explicit RaidRevive(GameManager& owner) : game(&owner) {}
    // A copy (a cloned controller) serves its own controller once that wakes.
    void Bind(GameManager& owner) { game = &owner; }

    int residueRelifeCount = 0;
    bool isRelifing = false;
    std::optional<TempRecordMainPlayerData> tempRecordMainPlayerData;

    // Keeps the carried grids and worn slots for a revive and empties the live ones.
    void TakeLoadoutSnapshot();
    bool IsRelifeAvailable() const;
    // A revive bought on the settlement screen uses one of the raid's (normal raids count below 0).
    void UseRelifeCount() { --residueRelifeCount; }
    void Relife();

  private:
    engine::Routine RelifeCountdown();
    GameManager* game;
};
