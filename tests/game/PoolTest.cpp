// Object pools through the manager: templates by path, the one-second reuse delay, pause, names, hooks.
#include <gtest/gtest.h>

#include <memory>

#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "Tools/Obj/PoolReturnHook.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/GameHarness.h"

namespace {

// A pooled component that hands itself back when hidden, like projectiles do.
class SelfReturning : public engine::ComponentOf<SelfReturning>, public PoolReturnHook {
  public:
    // Hiding the object is enough to return it, because the action run here is the one that gives
    // it back. The projectile test depends on this and calls no return method.
    void OnDisable() override { RunDisableAction(); }
};

// Builds a scene with only a manager, a canvas and the templates the tests name. A path left out
// here is a template the manager can't find, which the guarded takes rely on.
class PoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("pool-test");
        GameHarnessOptions options;
        // No frame runs during the start; the first one is run at the end of SetUp, when the
        // manager and its canvas are in place.
        options.startFrames = 0;
        // Runs inside Start and fills canvas and manager, so both are null until then.
        options.build = [this](engine::Scene& scene) {
            scene.CreateTemplate("Prefabs/Enemy/盾兵", "盾兵");
            scene.CreateTemplate("Prefabs/Obj/Container/死亡箱子", "死亡箱子");
            scene.CreateTemplate("Prefabs/Projectile/子弹", "子弹")->AddComponent<SelfReturning>();
            scene.CreateTemplate("Prefabs/BattleUI/HPBar", "HPBar");
            scene.CreateTemplate("Prefabs/BattleUI/BuffUI", "BuffUI");
            canvas = scene.CreateObject("BattleCanvas");
            manager = AddService<ObjectPoolManager>(*scene.CreateObject("ObjectPoolManager"));
            // Health bars and buff icons are placed under this canvas, so it must be set before
            // the first one is taken.
            manager->battleCanvasTransform = canvas->transform();
        };
        harness.Start(options);
        app = &harness.App();
        app->RunFrame();
    }
    void TearDown() override { harness.Close(); }
    // Frames of 1/60 s.
    void Seconds(float seconds) { app->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    GameHarness harness;
    engine::Application* app = nullptr;
    engine::GameObject* canvas = nullptr;
    ObjectPoolManager* manager = nullptr;
};

TEST_F(PoolTest, FirstTakeMakesHolderAndOneObject) {
    EXPECT_EQ(ObjectPoolManager::Instance(), manager);
    engine::GameObject* first = manager->GetEnemy("盾兵");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->name, "盾兵(Clone)");
    // The tree has three levels: the manager, a holder named after the template, and the clones
    // below it.
    engine::GameObject* holder = first->transform()->parent()->gameObject();
    EXPECT_EQ(holder->name, "盾兵");
    EXPECT_EQ(holder->transform()->parent(), manager->transform());
    ASSERT_NE(manager->FindPool("盾兵"), nullptr);
    EXPECT_EQ(manager->FindPool("盾兵")->AllCount(), 1u);

    // The first object is still out, so a second one is made; the total counts objects in use as
    // well as waiting ones.
    engine::GameObject* second = manager->GetEnemy("盾兵");
    EXPECT_NE(second, first);
    EXPECT_EQ(manager->FindPool("盾兵")->AllCount(), 2u);
}

TEST_F(PoolTest, ReturnedObjectWaitsOneSecondOfGameTime) {
    engine::GameObject* enemy = manager->GetEnemy("盾兵");
    manager->ReturnEnemy(enemy);
    EXPECT_FALSE(enemy->activeSelf());
    // Half a second is short of the delay, so the pool makes another object instead of reusing
    // this one.
    Seconds(0.5f);
    engine::GameObject* early = manager->GetEnemy("盾兵");
    EXPECT_NE(early, enemy);
    manager->ReturnEnemy(early);

    // Seconds counts frames, not game time: these 180 frames add nothing to the wait while the
    // scale is 0.
    engine::Time::SetTimeScale(0.0f);
    Seconds(3.0f);
    EXPECT_NE(manager->GetEnemy("盾兵"), enemy);  // paused: nothing came back
    engine::Time::SetTimeScale(1.0f);
    // The first enemy has now waited 0.5 + 0.6 = 1.1 seconds of game time and is ready. The one
    // returned later has only 0.6, so just one object can come back.
    Seconds(0.6f);
    EXPECT_EQ(manager->GetEnemy("盾兵"), enemy);
}

TEST_F(PoolTest, ReturnTwiceNeverHandsOutTwice) {
    engine::GameObject* enemy = manager->GetEnemy("盾兵");
    manager->ReturnEnemy(enemy);
    // The second return must not enter the object again; otherwise the two takes below, both past
    // the delay, could get the same one.
    manager->ReturnEnemy(enemy);
    Seconds(1.2f);
    engine::GameObject* a = manager->GetEnemy("盾兵");
    engine::GameObject* b = manager->GetEnemy("盾兵");
    EXPECT_NE(a, b);
}

TEST_F(PoolTest, ReturnsAreKeyedByNameWithoutClone) {
    engine::GameObject* enemy = manager->GetEnemy("盾兵");
    // Every "(Clone)" is cut from the name before the pool is looked up, so two of them still lead
    // to the same pool.
    enemy->name = "盾兵(Clone)(Clone)";
    manager->ReturnContainer(enemy);  // any name-keyed return finds the pool of the name
    EXPECT_FALSE(enemy->activeSelf());

    engine::GameObject* renamed = manager->GetEnemy("盾兵");
    renamed->name = "改名";
    // The pool is looked up before the object is hidden: a name without a pool throws and leaves
    // the object active.
    EXPECT_THROW(manager->ReturnEnemy(renamed), std::out_of_range);
    EXPECT_TRUE(renamed->activeSelf());
}

TEST_F(PoolTest, GuardedTakesLogAndRetry) {
    engine::LogCapture log;
    EXPECT_EQ(manager->GetBarrier("木箱"), nullptr);
    EXPECT_TRUE(log.Contains("生成障碍物木箱", engine::LogLevel::Error));
    // A failed take is not remembered: the second one tries again and logs its own error, and no
    // empty pool stays behind.
    EXPECT_EQ(manager->GetBarrier("木箱"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(manager->FindPool("木箱"), nullptr);
    EXPECT_NE(manager->GetContainer("死亡箱子"), nullptr);
    // Taking an enemy is not guarded this way; a missing template throws to the caller.
    EXPECT_THROW(manager->GetEnemy("没有的敌人"), std::runtime_error);
}

TEST_F(PoolTest, DeactivatingAProjectileReturnsIt) {
    engine::GameObject* bullet = manager->GetProjectile("子弹");
    bullet->SetActive(false);
    Seconds(1.2f);
    EXPECT_EQ(manager->GetProjectile("子弹"), bullet);
    // A total of 1 shows that the same bullet came back and no second one was made.
    EXPECT_EQ(manager->FindPool("子弹")->AllCount(), 1u);
}

TEST_F(PoolTest, BarsAndBuffIcons) {
    manager->RecycleAllHPBar();  // no bar taken yet: nothing happens
    EXPECT_THROW(manager->ReturnHPBar(nullptr), std::out_of_range);

    engine::GameObject* older = manager->GetHPBar();
    engine::GameObject* newer = manager->GetHPBar();
    engine::GameObject* holder = older->transform()->parent()->gameObject();
    EXPECT_EQ(holder->name, "HPBarPool");
    EXPECT_EQ(holder->transform()->parent(), canvas->transform());
    // A new bar goes to the front of its siblings, so the older one moves to a later index.
    EXPECT_EQ(newer->transform()->GetSiblingIndex(), 0);
    manager->RecycleAllHPBar();
    EXPECT_FALSE(older->activeSelf());
    EXPECT_FALSE(newer->activeSelf());
    // Recycling many bars at once keeps the reuse delay, so a bar just hidden isn't handed out.
    EXPECT_NE(manager->GetHPBar(), older);

    engine::GameObject* icon = manager->GetBuffUI();
    // Puts the icon under a bar as in play; its return must take it off again, or it would stay
    // tied to that bar.
    icon->transform()->SetParent(newer->transform());
    manager->ReturnBuffUI(icon);
    EXPECT_EQ(icon->transform()->parent(), canvas->transform());
    EXPECT_EQ(icon->transform()->position(), (engine::Vector3{100.0f, 100.0f, 0.0f}));
}

}  // namespace
