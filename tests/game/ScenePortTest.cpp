// Roles reach the raid flow, the interface and the battle through their own scene's game services:
// two scenes alive at once (a reload, a sample beside the game) never answer each other's roles, and a
// scene's ports and event lists end with it.
#include <gtest/gtest.h>

#include <memory>

#include "Battle/BattleEvents.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Role/Teammate.h"
#include "Services/DataConfigManager.h"
#include "Services/PlayerPrompt.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scene/RaidFlowStandIn.h"

namespace {

struct RaidScene {
    engine::Scene scene;
    RaidFlowStandIn* raid = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* teammate = nullptr;

    RaidScene() {
        raid = scene.CreateObject("GameManager")->AddComponent<RaidFlowStandIn>();
        player = scene.CreateObject("MainPlayer");
        auto* p = player->AddComponent<RoleProperty>();
        p->maxHp = p->currentHp = 100;
        raid->mainPlayerRole = engine::Ref<engine::GameObject>(player);
        teammate = scene.CreateObject("Teammate");
        teammate->AddComponent<RoleProperty>();
        teammate->AddComponent<Teammate>();
    }
};

TEST(ScenePortTest, ADownedTeammateAsksItsOwnScenesRaidFlowWhileAnotherSceneLives) {
    DataConfigManager tables;
    RaidScene first;
    RaidScene second;  // made last: the running scene
    first.scene.GameServices().Put(&tables);
    second.scene.GameServices().Put(&tables);
    first.teammate->GetComponent<Teammate>()->OnDead();
    ASSERT_EQ(first.raid->tips.size(), 1u);
    EXPECT_EQ(first.raid->tips[0], "请前往救援队友");
    EXPECT_TRUE(second.raid->tips.empty());

    // The player of the second scene is down: its teammate's fall loses that raid only.
    second.player->GetComponent<RoleProperty>()->currentHp = 0;
    second.teammate->GetComponent<Teammate>()->OnDead();
    EXPECT_EQ(second.raid->failCount, 1);
    EXPECT_EQ(first.raid->failCount, 0);
}

TEST(ScenePortTest, KillsBookedInOneSceneReachOnlyThatScenesListeners) {
    RaidScene first;
    RaidScene second;
    BattleEvents::Of(first.scene).OnKillBooked.Raise(4, EnemyType::盾兵, AmmunitionType::grenade);
    BattleEvents::Of(second.scene).OnAssistBooked.Raise(2, EnemyType::普通);
    ASSERT_EQ(first.raid->kills.size(), 1u);
    EXPECT_EQ(first.raid->kills[0].level, 4);
    EXPECT_EQ(first.raid->kills[0].enemyType, EnemyType::盾兵);
    EXPECT_EQ(first.raid->kills[0].ammunitionType, AmmunitionType::grenade);
    EXPECT_TRUE(first.raid->assists.empty());
    EXPECT_TRUE(second.raid->kills.empty());
    ASSERT_EQ(second.raid->assists.size(), 1u);
}

TEST(ScenePortTest, AnAnswererThatIsDestroyedLeavesNoPortAndHearsNoMoreEvents) {
    RaidScene scene;
    scene.scene.Destroy(scene.raid->gameObject());
    scene.scene.ProcessDestroys();
    EXPECT_EQ(FindPort<RoleWorld>(scene.teammate), nullptr);
    EXPECT_EQ(FindPort<PlayerPrompt>(scene.teammate), nullptr);
    // A downed teammate with nobody to ask does nothing.
    scene.teammate->GetComponent<Teammate>()->OnDead();
    BattleEvents::Of(scene.scene).OnKillBooked.Raise(1, EnemyType::普通, AmmunitionType::none);
    EXPECT_EQ(BattleEvents::Of(scene.scene).OnKillBooked.Count(), 0u);
}

}  // namespace
