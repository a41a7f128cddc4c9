// Teammate matching weights and draws.
#include "Raid/TeammateMatching.h"

#include <algorithm>

#include "Save/FacilityData.h"
#include "Services/DataConfigManager.h"
#include "Tools/Structure/WeightedIntegerRandomPool.h"
#include "engine/core/Random.h"

// Picks the enemy config to offer in two steps: a level is drawn from a weight table, then one
// ordinary enemy of that level is drawn from the candidates. MatchTeammate takes its table by
// comparing a random value with the office's chance, RefreshMatchTeammate builds its table from
// the current level, and both end in MatchTeammateOfLevel. Nothing is stored here; the result
// points at an entry of the DataConfigManager's enemyConfigs and depends on that list staying in
// place.
std::vector<std::pair<int, float>> TeammateMatching::GetMatchLevelWeights(bool isLevel4AndAbove) {
    if (isLevel4AndAbove) return {{4, 3.0f}, {5, 2.0f}, {6, 1.0f}};
    return {{1, 1.0f}, {2, 1.0f}, {3, 1.0f}};
}

std::vector<std::pair<int, float>> TeammateMatching::GetRefreshLevelWeights(int currentLevel) {
    // Level 2 gives 4 and keeps all three entries, level 4 gives 5 and keeps two, and level 6 or
    // above clamps to 6, so the list always holds at least one entry.
    int start = std::clamp(currentLevel + 1, 4, 6);
    const std::pair<int, float> all[] = {{4, 3.0f}, {5, 2.0f}, {6, 1.0f}};
    std::vector<std::pair<int, float>> weights;
    for (const auto& entry : all)
        if (entry.first >= start) weights.push_back(entry);
    return weights;
}

int TeammateMatching::DrawLevel(const std::vector<std::pair<int, float>>& weights) {
    WeightedIntegerRandomPool pool;
    for (const auto& [level, weight] : weights) pool.SetIntegerWeight(level, weight);
    return pool.GetRandomInteger(true);
}

const EnemyConfig* TeammateMatching::MatchTeammate(int recruitmentOfficeLevel) {
    float chance = FacilityData::GetLevel4AndAboveTeammateAppearanceProbability(recruitmentOfficeLevel);
    // The comparison is strict: with a chance of 0.25 a draw of 0.1 takes levels 4 to 6, a draw of
    // exactly 0.25 takes 1 to 3.
    return MatchTeammateOfLevel(DrawLevel(GetMatchLevelWeights(engine::Random::Value() < chance)));
}

const EnemyConfig* TeammateMatching::MatchTeammateOfLevel(int targetLevel) {
    auto* config = DataConfigManager::Instance();
    if (!config) return nullptr;
    std::vector<const EnemyConfig*> candidates;
    for (const auto& enemy : config->enemyConfigs)
        if (enemy.enemyType == EnemyType::普通 && enemy.level == targetLevel) candidates.push_back(&enemy);
    // A level the table has no ordinary enemy for offers nobody; the offer stays as it was.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

const EnemyConfig* TeammateMatching::RefreshMatchTeammate(int currentLevel) {
    return MatchTeammateOfLevel(DrawLevel(GetRefreshLevelWeights(currentLevel)));
}
