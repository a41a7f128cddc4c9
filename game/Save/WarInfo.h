// The statistics of one raid and the class-wide rules of what each kill, assist, rescue, evacuation
// and brought-out item is worth in experience and ranked score.
#pragma once

#include <cstdint>
#include <optional>

#include "DataConfig/EnemyConfig.h"
#include "DataConfig/WarType.h"

class WarInfo {
  public:
    int32_t killCount = 0;
    int32_t killExperience = 0;
    int32_t evacuateExperience = 0;
    int32_t resuceCount = 0;
    int32_t resuceExperience = 0;
    int32_t bringOutItemPrice = 0;
    int32_t bringOutItemExperience = 0;
    int32_t killRankingScore = 0;
    int32_t evacuateRankingScore = 0;
    int32_t resuceRankingScore = 0;
    int32_t bringOutItemRankingScore = 0;

    static constexpr int32_t resuceExperiencePerRescue = 300;
    static constexpr int32_t resuceRankingScorePerRescue = 3;

    static int32_t GetKillExperience(int enemyLevel);
    static int32_t GetKillRankingScore(EnemyType enemyType, int enemyLevel);
    static int32_t GetAssistKillRankingScore(EnemyType enemyType, int enemyLevel);
    static int32_t GetEvacuateExperience(WarType warType);
    static int32_t GetEvacuateRankingScore(WarType warType);
    // Ranked score is booked in normal below tier 2, in secret below tier 5, in top secret always.
    static bool IsTierAllowRankingScore(WarType warType, int tier);

    void AddKillEnemy(EnemyType enemyType, int enemyLevel);
    void AddAssistKillEnemy(EnemyType enemyType, int enemyLevel);
    void AddResuceCount();
    void AddBringOutItemExperience(int bringOutItemPrice);
    void OnEvacuate(WarType warType);

    int32_t TotalExperience() const;
    int32_t TotalRankingScore() const;
    // What a ranked settlement adds to the tier score: the raid's score minus the entry cost of the
    // tier and division held before it; none when the tier books nothing at this difficulty.
    std::optional<int32_t> GetSettlementRankingScore(WarType warType, int lastTier, int lastTierLevel) const;
};
