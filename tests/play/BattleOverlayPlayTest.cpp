// What the fight shows over the world in the game scene: the bars of the enemies the battle spawns and
// the floating numbers of a hit, which reach the scene's overlay as the battle's and the roles' news.
#include <gtest/gtest.h>

#include <string>

#include "Battle/BattleManager.h"
#include "Role/RoleEvents.h"
#include "Services/DataConfigManager.h"
#include "View/HPBar.h"
#include "View/JumpText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameHarness.h"

namespace {

// Runs the full game scene and checks that overlay objects appear in answer to battle and role
// events. The fixture starts the game as a returning player for each test and finds a bar by the
// object it is bound to. Both tests trigger something, step one frame, then search the scene for
// the result.
class BattleOverlayPlayTest : public ::testing::Test {
  protected:
    GameHarness harness;

    void SetUp() override {
        harness.OpenDataFolder("overlay");
        GameHarness::MarkReturningPlayer();
        harness.Start();
    }
    void TearDown() override { harness.Close(); }

    // Returns null when no bar is bound to the target, so callers assert on the result before
    // reading its type.
    HPBar* BarOf(const engine::GameObject* target) {
        for (HPBar* bar : harness.App().GetScene().FindObjectsOfType<HPBar>())
            if (bar->bindObject.Get() == target) return bar;
        return nullptr;
    }
};

TEST_F(BattleOverlayPlayTest, EnemiesTheBattleSpawnsWearTheirBarsABossItsOwn) {
    BattleManager* battle = BattleManager::Instance();
    const EnemyConfig* config = nullptr;
    for (const EnemyConfig& c : DataConfigManager::Instance()->enemyConfigs)
        if (c.enemyType == EnemyType::普通) config = config ? config : &c;
    ASSERT_TRUE(battle && config);
    battle->GenerateEnemyEntity(config, {2.0f, 0.0f, 0.0f});
    ASSERT_FALSE(battle->Enemies().empty());
    // The newest enemy is taken from the end of the list, so this must be read before the boss is
    // spawned.
    engine::GameObject* enemy = battle->Enemies().back();
    harness.Drive().Frames(1);
    HPBar* bar = BarOf(enemy);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->hPBarType, HPBarType::enemy);

    battle->GenerateBoss(49);
    engine::GameObject* boss = battle->Enemies().back();
    // Fails if the boss spawn added nothing, as the back of the list would still be the ordinary
    // enemy.
    ASSERT_NE(boss, enemy);
    harness.Drive().Frames(1);
    ASSERT_TRUE(BarOf(boss));
    EXPECT_EQ(BarOf(boss)->hPBarType, HPBarType::boss);
}

TEST_F(BattleOverlayPlayTest, AHitsNumberFloatsUpWhereItLanded) {
    // Raises the event directly, so no shot or damage is needed to get a number.
    RoleEvents::Of(&harness.App().GetScene())->jumpTextShown.Raise("42", 0xEB2845FFu, {1.0f, 2.0f, 0.0f});
    harness.Drive().Frames(1);
    int shown = 0;
    for (JumpText* jump : harness.App().GetScene().FindObjectsOfType<JumpText>()) {
        engine::RectTransform* text = engine::RectTransform::Of(jump->gameObject())->Find("Text");
        auto* label = text ? text->gameObject()->GetComponent<engine::Text>() : nullptr;
        // Skips jump texts without a label or with other words, so only this number is counted.
        if (!label || label->text != "42") continue;
        ++shown;
        EXPECT_FLOAT_EQ(jump->transform()->position().x, 1.0f);
    }
    // Exactly one catches a number that never appeared as well as one shown twice.
    EXPECT_EQ(shown, 1);
}

}  // namespace
