// Raid statistics and their score rules.
#include "Save/WarInfo.h"

#include "Save/RankedTierData.h"

// Keeps the score of one raid: static tables say what an event is worth, and the Add methods and
// OnEvacuate book those values into running totals. Experience and ranking score are kept apart
// per source and summed only when asked for. At the end GetSettlementRankingScore checks whether
// the tier may book at this difficulty and takes off the entry cost. Here an enemy's level alone
// decides the experience, whatever its type.
int32_t WarInfo::GetKillExperience(int enemyLevel) {
    switch (enemyLevel) {
        case 2:
            return 200;
        case 3:
            return 300;
        case 4:
            return 600;
        case 5:
            return 1000;
        case 6:
            return 1500;
        default:
            return 100;
    }
}

// The boss test comes first, so a boss is worth 30 at any level.
int32_t WarInfo::GetKillRankingScore(EnemyType enemyType, int enemyLevel) {
    if (enemyType == EnemyType::boss) return 30;
    switch (enemyLevel) {
        case 2:
            return 4;
        case 3:
            return 6;
        case 4:
            return 9;
        case 5:
            return 12;
        case 6:
            return 15;
        default:
            return 2;
    }
}

// Half the score of a full kill, rounded down: level 4 gives 9 / 2 = 4, level 6 gives 15 / 2 = 7
// and a boss 30 / 2 = 15. A change to the kill table needs the same change here to keep that
// ratio.
int32_t WarInfo::GetAssistKillRankingScore(EnemyType enemyType, int enemyLevel) {
    if (enemyType == EnemyType::boss) return 15;
    switch (enemyLevel) {
        case 2:
            return 2;
        case 3:
            return 3;
        case 4:
            return 4;
        case 5:
            return 6;
        case 6:
            return 7;
        default:
            return 1;
    }
}

int32_t WarInfo::GetEvacuateExperience(WarType warType) {
    return warType == WarType::topSecret ? 5000 : warType == WarType::secret ? 1500 : 200;
}

int32_t WarInfo::GetEvacuateRankingScore(WarType warType) {
    return warType == WarType::topSecret ? 40 : warType == WarType::secret ? 20 : 10;
}

bool WarInfo::IsTierAllowRankingScore(WarType warType, int tier) {
    switch (warType) {
        case WarType::topSecret:
            return true;
        case WarType::secret:
            return tier < 5;
        default:
            return tier < 2;
    }
}

void WarInfo::AddKillEnemy(EnemyType enemyType, int enemyLevel) {
    ++killCount;
    killExperience += GetKillExperience(enemyLevel);
    killRankingScore += GetKillRankingScore(enemyType, enemyLevel);
}

// An assist earns ranking score only; the kill count and the experience stay as they are.
void WarInfo::AddAssistKillEnemy(EnemyType enemyType, int enemyLevel) {
    killRankingScore += GetAssistKillRankingScore(enemyType, enemyLevel);
}

void WarInfo::AddResuceCount() {
    ++resuceCount;
    resuceExperience += resuceExperiencePerRescue;
    resuceRankingScore += resuceRankingScorePerRescue;
}

void WarInfo::AddBringOutItemExperience(int price) {
    bringOutItemPrice += price;
    // Recomputed from the total, so values booked one by one round like one sum.
    bringOutItemExperience = bringOutItemPrice / 1000;
    // Two items of 30000 give 60000 / 50000 = 1, while each rounded alone would give 0.
    bringOutItemRankingScore = bringOutItemPrice / 50000;
}

void WarInfo::OnEvacuate(WarType warType) {
    evacuateExperience += GetEvacuateExperience(warType);
    evacuateRankingScore += GetEvacuateRankingScore(warType);
}

int32_t WarInfo::TotalExperience() const {
    return killExperience + evacuateExperience + resuceExperience + bringOutItemExperience;
}

int32_t WarInfo::TotalRankingScore() const {
    return killRankingScore + evacuateRankingScore + resuceRankingScore + bringOutItemRankingScore;
}

std::optional<int32_t> WarInfo::GetSettlementRankingScore(WarType warType, int lastTier,
                                                          int lastTierLevel) const {
    // No value means that nothing is booked, which differs from a booked score of 0.
    if (!IsTierAllowRankingScore(warType, lastTier)) return std::nullopt;
    // The result is negative when the raid earned less than the entry cost: 12 points against a
    // cost of 20 would give -8.
    return TotalRankingScore() - RankedTierData::GetTierConsumeScore(lastTier, lastTierLevel);
}
