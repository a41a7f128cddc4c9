// Raid statistics and scoring, ranked booking limits, the bullet bill text and teammate matching.
#include <gtest/gtest.h>

#include "GridTestFixture.h"
#include "Raid/TeammateMatching.h"
#include "Save/UsedBulletRecordDict.h"
#include "Save/WarInfo.h"
#include "engine/core/Random.h"

namespace {

// Levels 1 to 6 each have their own values, and level 7, which lies past them, falls back to those
// of level 1. An ordinary assist is worth half the kill score rounded down, so 9 gives 4 and 15
// gives 7.
TEST(WarInfo, ScoreRulesByLevel) {
    const int levels[] = {1, 2, 3, 4, 5, 6, 7};
    const int experience[] = {100, 200, 300, 600, 1000, 1500, 100};
    const int score[] = {2, 4, 6, 9, 12, 15, 2};
    const int assist[] = {1, 2, 3, 4, 6, 7, 1};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(WarInfo::GetKillExperience(levels[i]), experience[i]);
        EXPECT_EQ(WarInfo::GetKillRankingScore(EnemyType::普通, levels[i]), score[i]);
        EXPECT_EQ(WarInfo::GetAssistKillRankingScore(EnemyType::盾兵, levels[i]), assist[i]);
        // A boss scores the same at every level in the table, while its experience still follows
        // the level: 1500 at level 6 in the next test.
        EXPECT_EQ(WarInfo::GetKillRankingScore(EnemyType::boss, levels[i]), 30);
        EXPECT_EQ(WarInfo::GetAssistKillRankingScore(EnemyType::boss, levels[i]), 15);
    }
}

TEST(WarInfo, EvacuationWithKillsAndFinds) {
    WarInfo empty;
    empty.OnEvacuate(WarType::normal);
    EXPECT_EQ(empty.TotalExperience(), 200);
    EXPECT_EQ(empty.TotalRankingScore(), 10);

    WarInfo war;
    for (int i = 0; i < 3; ++i) war.AddKillEnemy(EnemyType::普通, 4);
    war.AddKillEnemy(EnemyType::boss, 6);
    war.AddAssistKillEnemy(EnemyType::普通, 5);
    war.AddResuceCount();
    war.OnEvacuate(WarType::topSecret);
    // Three ordinary kills and the boss make 4; the assist is not counted as a kill.
    EXPECT_EQ(war.killCount, 4);
    // The assist and the rescue together bring 300, and a top secret evacuation brings 5000 where
    // a normal one brings 200.
    EXPECT_EQ(war.TotalExperience(), 600 * 3 + 1500 + 300 + 5000);
    EXPECT_EQ(war.TotalRankingScore(), 9 * 3 + 30 + 6 + 3 + 40);

    // Brought-out value is divided as a total: 49999 gives 49 and 0, one more coin 50 and 1.
    WarInfo finds;
    finds.AddBringOutItemExperience(49000);
    // Dividing each amount on its own would lose the 999 and then the 1, and the experience would
    // stay at 49.
    finds.AddBringOutItemExperience(999);
    EXPECT_EQ(finds.bringOutItemExperience, 49);
    EXPECT_EQ(finds.bringOutItemRankingScore, 0);
    finds.AddBringOutItemExperience(1);
    EXPECT_EQ(finds.bringOutItemExperience, 50);
    EXPECT_EQ(finds.bringOutItemRankingScore, 1);
    // A death valuing 120000 of finds in the safe box.
    WarInfo death;
    // Without OnEvacuate no evacuation base is added, so both totals come from the finds alone:
    // 120000 / 50000 is 2.4, cut to 2.
    death.AddBringOutItemExperience(120000);
    EXPECT_EQ(death.TotalExperience(), 120);
    EXPECT_EQ(death.TotalRankingScore(), 2);
}

TEST(WarInfo, RankedBookingLimits) {
    struct Case {
        WarType warType;
        int tier;
        bool isBooked;
    };
    const Case cases[] = {
        {WarType::normal, 1, true},  {WarType::normal, 2, false},   {WarType::secret, 4, true},
        {WarType::secret, 5, false}, {WarType::topSecret, 6, true}, {WarType::topSecret, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WarInfo::IsTierAllowRankingScore(c.warType, c.tier), c.isBooked)
            << static_cast<int>(c.warType) << " tier " << c.tier;

    WarInfo war;
    war.killRankingScore = 50;
    // The deduction for this standing is 140, and the result may go below zero: 50 - 140 books
    // -90.
    EXPECT_EQ(war.GetSettlementRankingScore(WarType::topSecret, 6, 2), 50 - 140);
    // A tier too high for the difficulty yields no value at all, which callers must keep apart
    // from a booked score of 0.
    EXPECT_FALSE(war.GetSettlementRankingScore(WarType::normal, 2, 0).has_value());
}

class BulletBillTest : public GridTestFixture {};

TEST_F(BulletBillTest, RecordsInOrderOfFirstUseAndTheText) {
    AddWeapon(7, 1, 30);
    // The text prints the weapon's name, so the record just added by AddWeapon gets a short one.
    config->weaponConfigs.back().weaponName = "W";
    UsedBulletRecordDict bill;
    for (int i = 0; i < 3; ++i) bill.AddUsedBullet(7, 2);
    for (int i = 0; i < 5; ++i) bill.AddUsedBullet(7, 3);
    // A weapon and level already listed adds to its old entry, 3 + 2 = 5, and keeps its place
    // ahead of level 3.
    for (int i = 0; i < 2; ++i) bill.AddUsedBullet(7, 2);
    ASSERT_EQ(bill.usedBulletRecordList.size(), 2u);
    EXPECT_EQ(bill.usedBulletRecordList[0].bulletLevel, 2);
    EXPECT_EQ(bill.usedBulletRecordList[0].count, 5);
    EXPECT_EQ(bill.usedBulletRecordList[1].bulletLevel, 3);
    EXPECT_EQ(bill.usedBulletRecordList[1].count, 5);
    bill.AddUsedBullet(99, 4);  // no weapon record: not listed
    EXPECT_EQ(bill.GetSettlementText(), "本局共消耗：5*W2级子弹,5*W3级子弹");
}

class TeammateMatchingTest : public GridTestFixture {
  protected:
    // The base SetUp runs first, then the enemies go into the fixture's config: ids 101 to 106 are
    // the ordinary kinds of levels 1 to 6.
    void SetUp() override {
        GridTestFixture::SetUp();
        for (int level = 1; level <= 6; ++level) AddEnemy(100 + level, level, EnemyType::普通);
        // This one sits between the two ordinary level 4 kinds, 104 and 204, so a draw that failed
        // to filter by type would pick it at index 1.
        AddEnemy(200, 4, EnemyType::盾兵);
        AddEnemy(204, 4, EnemyType::普通);
    }
    void AddEnemy(int id, int level, EnemyType type) {
        EnemyConfig enemy;
        enemy.enemyId = id;
        enemy.level = level;
        enemy.enemyType = type;
        config->enemyConfigs.push_back(enemy);
    }
};

TEST_F(TeammateMatchingTest, LevelWeights) {
    using W = std::vector<std::pair<int, float>>;
    EXPECT_EQ(TeammateMatching::GetMatchLevelWeights(true), (W{{4, 3}, {5, 2}, {6, 1}}));
    EXPECT_EQ(TeammateMatching::GetMatchLevelWeights(false), (W{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(TeammateMatching::GetRefreshLevelWeights(2), (W{{4, 3}, {5, 2}, {6, 1}}));
    // A refresh keeps the levels above the given one with their usual weights; at 6 nothing is
    // higher, so level 6 itself remains.
    EXPECT_EQ(TeammateMatching::GetRefreshLevelWeights(4), (W{{5, 2}, {6, 1}}));
    EXPECT_EQ(TeammateMatching::GetRefreshLevelWeights(5), (W{{6, 1}}));
    EXPECT_EQ(TeammateMatching::GetRefreshLevelWeights(6), (W{{6, 1}}));
}

TEST_F(TeammateMatchingTest, DrawsAnOrdinaryEnemyOfTheDrawnLevel) {
    engine::ScopedRandom random;
    random->PushUnit(0.19f);  // below 0.2 at office level 1: levels 4 to 6
    random->PushUnit(0.0f);   // level 4
    random->PushInt(1);       // the second ordinary level-4 kind
    const EnemyConfig* mate = TeammateMatching::MatchTeammate(1);
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(mate->enemyId, 204);

    // The second draw lands on the full weight, 1.0 * 3 = 3, which is the last level. Level 3 has
    // one ordinary kind, so no integer is scripted.
    random->PushUnit(0.2f);  // not below: levels 1 to 3
    random->PushUnit(1.0f);  // level 3
    mate = TeammateMatching::MatchTeammate(1);
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(mate->enemyId, 103);

    // From level 5 just level 6 is left, so a single unit draw is enough and there is no first
    // draw between high and low levels.
    random->PushUnit(0.5f);
    mate = TeammateMatching::RefreshMatchTeammate(5);
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(mate->enemyId, 106);
    EXPECT_EQ(TeammateMatching::MatchTeammateOfLevel(9), nullptr);
}

}  // namespace
