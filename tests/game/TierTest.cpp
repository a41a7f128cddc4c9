// Ranked tiers: promotion and demotion across division and tier edges, names, totals.
#include <gtest/gtest.h>

#include "Save/RankedTierData.h"

namespace {

struct ScoreCase {
    RankedTierData start;
    int addScore;
    RankedTierData expected;
};

TEST(TierTest, AddScorePromotesAndDemotes) {
    const ScoreCase cases[] = {
        {{0, 0, 0}, 450, {1, 0, 0}},      // three bronze divisions at once
        {{0, 0, 0}, 7550, {6, 0, 0}},     // all the way to the open tier
        {{0, 0, 0}, 149, {0, 0, 149}},    // just short of a step
        {{0, 2, 140}, 20, {1, 0, 10}},    // across the tier edge
        {{1, 0, 10}, -30, {0, 2, 130}},   // back down a tier
        {{0, 0, 20}, -50, {0, 0, 0}},     // never below the floor
        {{6, 0, 0}, -1, {5, 4, 399}},     // out of the open tier
        {{6, 7, 400}, 1100, {6, 10, 0}},  // the open tier only counts divisions up
        {{2, 3, 0}, -251, {2, 1, 249}},   // two divisions down within a tier
    };
    for (const ScoreCase& c : cases) {
        RankedTierData standing = c.start;
        standing.AddScore(c.addScore);
        EXPECT_EQ(standing.tier, c.expected.tier)
            << c.start.tier << "," << c.start.level << "," << c.start.score << " + " << c.addScore;
        EXPECT_EQ(standing.level, c.expected.level) << c.addScore;
        EXPECT_EQ(standing.score, c.expected.score) << c.addScore;
    }
}

TEST(TierTest, Names) {
    const std::tuple<int, int, const char*> cases[] = {
        {0, 0, "青铜III"}, {0, 2, "青铜I"}, {1, 1, "白银II"}, {2, 0, "黄金V"},
        {5, 4, "大师I"},   {6, 0, "传说I"}, {6, 9, "传说X"},  {6, 10, "传说11"},
        {7, 0, "未定义"},  {0, 3, "青铜0"}, {6, -1, "传说0"}, {-1, 0, "未定义"},
    };
    for (auto& [tier, level, name] : cases)
        EXPECT_EQ(RankedTierData::GetTierName(tier, level), name) << tier << "," << level;
}

TEST(TierTest, TableColumns) {
    EXPECT_EQ(RankedTierData::GetTierLevelLimit(0), 3);
    EXPECT_EQ(RankedTierData::GetTierLevelLimit(5), 5);
    EXPECT_EQ(RankedTierData::GetTierLevelLimit(6), -1);
    EXPECT_EQ(RankedTierData::GetTierLevelUpNeedScore(3, 0), 300);
    EXPECT_EQ(RankedTierData::GetTierLevelUpNeedScore(9, 0), 99999999);
    EXPECT_EQ(RankedTierData::GetTierConsumeScore(4, 2), 60);
    EXPECT_EQ(RankedTierData::GetTierConsumeScore(6, 3), 160);
    EXPECT_EQ(RankedTierData::GetTierConsumeScore(8, 0), 0);
}

TEST(TierTest, TotalScoreRoundTrips) {
    EXPECT_EQ(RankedTierData::GetTierTotalScore(6, 2, 100), 8650);
    EXPECT_EQ(RankedTierData::GetTierTotalScore(2, 0, 0), 1050);
    int level = -1;
    int score = -1;
    EXPECT_EQ(RankedTierData::GetTierByTotalScore(8650, level, score), 6);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(score, 100);
    for (int total : {0, 1, 449, 450, 1049, 3800, 5549, 7549, 7550, 12345}) {
        int tier = RankedTierData::GetTierByTotalScore(total, level, score);
        EXPECT_EQ(RankedTierData::GetTierTotalScore(tier, level, score), total) << total;
    }
}

}  // namespace
