// Drawing the AI teammate offered for the next raid: its level from the recruitment office's chance,
// then an ordinary enemy kind of that level. GameManager keeps the one on offer.
#pragma once

#include <utility>
#include <vector>

class EnemyConfig;

class TeammateMatching {
  public:
    // Level weights (value, weight): levels 4 to 6 when the unit draw is below the chance, else 1 to 3.
    static std::vector<std::pair<int, float>> GetMatchLevelWeights(bool isLevel4AndAbove);
    // Level weights of a refresh: from one above the current level (4 at least, 6 at most) up to 6.
    static std::vector<std::pair<int, float>> GetRefreshLevelWeights(int currentLevel);

    // The teammate drawn with the recruitment office at that level; null when the table has none.
    static const EnemyConfig* MatchTeammate(int recruitmentOfficeLevel);
    static const EnemyConfig* MatchTeammateOfLevel(int targetLevel);
    static const EnemyConfig* RefreshMatchTeammate(int currentLevel);

  private:
    static int DrawLevel(const std::vector<std::pair<int, float>>& weights);
};
