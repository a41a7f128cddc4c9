// The encounter clock of one level: a grace time of searching, then one roll per second of revealing
// whose chance grows with the difficulty and the level. MapManager keeps one and resets it per level.
#pragma once

#include "DataConfig/WarType.h"

class EncounterRoll {
  public:
    float checkEncounterInterval() const { return checkEncounterInterval_; }
    float willNotEncounterTimer() const { return willNotEncounterTimer_; }
    float encounterTimer() const { return encounterTimer_; }
    bool isInEncounter() const { return isInEncounter_; }
    bool isAlreadyEncounterEnemy() const { return isAlreadyEncounterEnemy_; }

    // The fresh state of a new level: 5 s of grace in normal, 3 s in secret, none in top secret.
    void ResetForLevel(WarType warType);
    static float GetWillNotEncounterTime(WarType warType);
    // Chance of one roll, in percent.
    static float GetEncounterChance(WarType warType, int levelIndex);

    // One frame of revealing while the player searches a container of that kind; true when the
    // encounter starts now (the caller runs it and then calls BeginEncounter).
    bool Searching(float deltaTime, WarType warType, int levelIndex, int searchingContainerId);
    void BeginEncounter();
    // The encounter's state as the battle tells it (false once its enemies are down).
    void SetIsInEncounter(bool value) { isInEncounter_ = value; }
    // The level's grace time run out at once (tests).
    void EndGraceTime() { willNotEncounterTimer_ = 0.0f; }

  private:
    float checkEncounterInterval_ = 1.0f;
    float willNotEncounterTimer_ = 0.0f;
    float encounterTimer_ = 0.0f;
    bool isInEncounter_ = false;
    bool isAlreadyEncounterEnemy_ = false;
};
