// The encounter roll while searching.
#include "Battle/EncounterRoll.h"

#include "DataConfig/ContainerConfig.h"
#include "engine/core/Random.h"

float EncounterRoll::GetWillNotEncounterTime(WarType warType) {
    switch (warType) {
        case WarType::topSecret:
            return 0.0f;
        case WarType::secret:
            return 3.0f;
        default:
            return 5.0f;
    }
}

void EncounterRoll::ResetForLevel(WarType warType) {
    encounterTimer_ = 0.0f;
    willNotEncounterTimer_ = GetWillNotEncounterTime(warType);
    isInEncounter_ = false;
    isAlreadyEncounterEnemy_ = false;
}

float EncounterRoll::GetEncounterChance(WarType warType, int levelIndex) {
    int h = levelIndex / 2;
    switch (warType) {
        case WarType::normal:
            return static_cast<float>((h + 5) / 3);
        case WarType::secret:
            return static_cast<float>((h + 5) / 2);
        case WarType::topSecret:
            return static_cast<float>(h + 5) / 1.5f;
        default:
            return 1.0f;
    }
}

bool EncounterRoll::Searching(float deltaTime, WarType warType, int levelIndex, int searchingContainerId) {
    if (searchingContainerId == ContainerConfig::roleLootBoxContainerId || isAlreadyEncounterEnemy_)
        return false;
    // The frame that uses up the grace returns too; its surplus time is not passed on to the roll
    // timer.
    if (willNotEncounterTimer_ > 0.0f) {
        willNotEncounterTimer_ -= deltaTime;
        return false;
    }
    encounterTimer_ += deltaTime;
    if (encounterTimer_ < checkEncounterInterval_) return false;
    // Subtracting keeps the surplus: 1.02 s leaves 0.02 s for the next roll. A long frame still
    // gives one roll per call.
    encounterTimer_ -= checkEncounterInterval_;
    return engine::Random::Value() < GetEncounterChance(warType, levelIndex) * 0.01f;
}

// The first flag blocks further rolls until ResetForLevel, even after the encounter itself has
// ended.
void EncounterRoll::BeginEncounter() {
    isAlreadyEncounterEnemy_ = true;
    isInEncounter_ = true;
}
