// Enemy generation per raid type and level with a scripted random source: special kinds, bosses,
// the encounter, and the first-sighting notices once per profile.
#include "BattleWorldFixture.h"
#include "engine/core/Random.h"
#include "engine/io/Prefs.h"

// Runs GenerateEnemy and GenerateEncounterEnemy against a small enemy table and checks which kinds
// appear. SetUp fills the table, Level describes the raid, a ScopedRandom supplies the draws, and
// Count reads the result back from battle->Enemies(). The raid object, the time scale and the
// last-boss fields outlive a single GenerateEnemy call, so tests that generate several maps either
// reset them or rely on them.
class EnemyGenerationTest : public BattleWorldFixture {
  protected:
    void SetUp() override {
        BattleWorldFixture::SetUp();
        std::vector<EnemyConfig> configs;
        auto add = [&](int id, EnemyType type, int level, const char* name) {
            EnemyConfig c;
            c.enemyId = id;
            c.enemyType = type;
            c.level = level;
            c.enemyName = name;
            c.hp = 100;
            configs.push_back(c);
        };
        // Ids 101 to 106 hold levels 1 to 6. They must stay the first six rows, because the
        // encounter test erases them by position.
        for (int l = 1; l <= 6; ++l) add(100 + l, EnemyType::普通, l, "普通");
        add(200, EnemyType::盾兵, 4, "盾兵");
        add(201, EnemyType::机枪兵, 4, "机枪兵");
        add(49, EnemyType::boss, 6, "风叔");
        add(50, EnemyType::boss, 6, "岩叔");
        tables->enemyConfigs = configs;
    }
    // Level numbers start at 1: index 11 makes eleven configs, ten of them default, and the list
    // goes to the last. An index of 0 would leave the vector empty and make back() undefined.
    void Level(WarType type, int index, std::vector<int32_t> levels) {
        raid->warType = type;
        raid->levelIndex = index;
        raid->levelConfigs.assign(static_cast<size_t>(index), LevelConfig{});
        raid->levelConfigs.back().enemyLevelList = std::move(levels);
    }
    int Count(EnemyType type) const {
        int n = 0;
        for (engine::GameObject* e : battle->Enemies())
            if (e->GetComponent<Enemy>()->enemyConfig.enemyType == type) ++n;
        return n;
    }
};

TEST_F(EnemyGenerationTest, SpecialKindsAreCappedByTheSizeOfTheMap) {
    // With every draw allowing a special, three level-4 entries still give one and four give two.
    // Lists made only of level 3 or level 6 give none.
    struct Case {
        std::vector<int32_t> levels;
        int specials;
    };
    // The scripted source answers 0 to every draw: each allowed draw makes a special enemy.
    const Case cases[] = {{{4, 4, 4}, 1}, {{4, 4, 4, 4}, 2}, {{6}, 0}, {{3, 3, 3, 3}, 0}, {{4, 1}, 1}};
    for (const Case& c : cases) {
        engine::ScopedRandom random;
        Level(WarType::normal, 1, c.levels);
        battle->GenerateEnemy();
        EXPECT_EQ(battle->Enemies().size(), c.levels.size());
        // Either special kind satisfies the cap, so the two counts are added. The list size is
        // printed only when the check fails.
        EXPECT_EQ(Count(EnemyType::盾兵) + Count(EnemyType::机枪兵), c.specials) << c.levels.size();
        // A first sighting opens a notice and stops time, so both are put back before the next
        // case.
        raid->noticeDialog.reset();
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(EnemyGenerationTest, TheEleventhNormalMapAddsALevelFourSpecialEnemy) {
    engine::ScopedRandom random;
    Level(WarType::normal, 11, {1, 1});
    battle->GenerateEnemy();
    // The two level-1 entries stay ordinary, which makes the third enemy the added special one.
    EXPECT_EQ(battle->Enemies().size(), 3u);
    EXPECT_EQ(Count(EnemyType::盾兵) + Count(EnemyType::机枪兵), 1);
    EXPECT_EQ(raid->tips.front(), "第11关,敌人血量为133%");
}

TEST_F(EnemyGenerationTest, SecretBossComesOnItsDrawnLevelOnly) {
    engine::ScopedRandom random;
    // The boss level is set by hand, so level 9 must stay without a boss and level 19 must get
    // one.
    battle->appearBossLevelIndex = 19;
    Level(WarType::secret, 9, {1});
    battle->GenerateEnemy();
    EXPECT_EQ(Count(EnemyType::boss), 0);
    Level(WarType::secret, 19, {1});
    battle->GenerateEnemy();
    ASSERT_EQ(Count(EnemyType::boss), 1);
    EXPECT_EQ(battle->lastAppearBossEnemyId, 49);
    EXPECT_EQ(battle->lastAppearBossLevelIndex, 19);
    // One bar from the level 9 call, then two from level 19: the ordinary enemy and the boss,
    // whose bar comes last.
    ASSERT_EQ(raid->hpBars.size(), 3u);
    EXPECT_TRUE(raid->hpBars.back().second);  // a boss bar
}

TEST_F(EnemyGenerationTest, TopSecretBossesKeepThreeLevelsApartAndNeverRepeat) {
    engine::ScopedRandom random;
    std::vector<int> bossAt;
    for (int i = 5; i <= 12; ++i) {
        Level(WarType::topSecret, i, {1});
        battle->GenerateEnemy();
        raid->noticeDialog.reset();
        // Packs boss and level into one number: boss 49 on level 6 gives 49 * 100 + 6 = 4906. That
        // levels 7 and 8 add no entry also requires the previous map's boss to have left
        // Enemies().
        if (Count(EnemyType::boss)) bossAt.push_back(battle->lastAppearBossEnemyId * 100 + i);
    }
    // Draws all answer 0: a boss on level 6, none on 7 and 8, the other boss on 9, then 12.
    EXPECT_EQ(bossAt, (std::vector<int>{4906, 5009, 4912}));
    EXPECT_EQ(raid->tips.front(), "第5关,敌人血量为150%");
}

TEST_F(EnemyGenerationTest, NoticesQueueOncePerKindAndShowOneAfterAnother) {
    engine::ScopedRandom random;
    // Per entry: the special draw, the kind draw, x, y. Kinds: machine gunner, then shield.
    for (float kind : {0.0f, 0.9f}) {
        // Draws are used in the order pushed, so a missing or extra value would shift the meaning
        // of those after it.
        random->PushUnit(0.0f);
        random->PushUnit(kind);
        random->PushUnit(0.5f);
        random->PushUnit(0.5f);
    }
    Level(WarType::normal, 1, {4, 4, 4, 4});
    battle->GenerateEnemy();
    EXPECT_EQ(Count(EnemyType::机枪兵), 1);
    EXPECT_EQ(Count(EnemyType::盾兵), 1);
    ASSERT_TRUE(raid->noticeDialog.has_value());
    EXPECT_EQ(raid->noticeDialog->title, "机枪兵");
    EXPECT_EQ(raid->noticeDialog->buttonText, "继续游戏");
    EXPECT_EQ(raid->noticeDialog->contentWidth, 918.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The handler is copied first because pressing it replaces the dialog that holds it.
    auto next = raid->noticeDialog->onButton;
    next();
    EXPECT_EQ(raid->noticeDialog->title, "盾兵");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    next = raid->noticeDialog->onButton;
    // The test closes the last dialog itself, so finding none after the press shows that no third
    // notice was opened.
    raid->noticeDialog.reset();
    next();
    EXPECT_FALSE(raid->noticeDialog.has_value());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Prefs::GetInt("盾兵信息"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("机枪兵信息"), 1);

    // Two shields on the next map: the flag is already set.
    for (int i = 0; i < 2; ++i) {
        random->PushUnit(0.0f);
        random->PushUnit(0.9f);
        random->PushUnit(0.5f);
        random->PushUnit(0.5f);
    }
    Level(WarType::normal, 2, {4, 4, 4, 4});
    battle->GenerateEnemy();
    EXPECT_EQ(Count(EnemyType::盾兵), 2);
    // Still the two titles from the first map, although two more shields have appeared.
    EXPECT_EQ(raid->noticeTitles.size(), 2u);
}

TEST_F(EnemyGenerationTest, EncountersComeInPairsAtTheEntryPointWhenRecordsMatch) {
    engine::ScopedRandom random;
    raid->warType = WarType::secret;
    battle->GenerateEncounterEnemy();
    ASSERT_EQ(battle->Enemies().size(), 2u);
    for (engine::GameObject* e : battle->Enemies()) {
        EXPECT_EQ(ObjectPoolManager::PoolNameOf(*e), "其他玩家");
        EXPECT_NEAR(e->transform()->position().x, -16.0f, 1e-5f);
        EXPECT_EQ(e->GetComponent<Enemy>()->enemyConfig.level, 3);
    }
    battle->CancelBattle();
    // Removes the six ordinary rows, among them the level-3 one. The special kinds and bosses that
    // remain must not be used for an encounter.
    tables->enemyConfigs.erase(tables->enemyConfigs.begin(), tables->enemyConfigs.begin() + 6);
    battle->GenerateEncounterEnemy();
    EXPECT_TRUE(battle->Enemies().empty());
    EXPECT_EQ(BattleManager::LevelTip(1, WarType::topSecret), "第1关,敌人血量为110%");
}
