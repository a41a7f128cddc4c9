// The raid's answer to the roles' and the battle's ports, and the news they tell the game controller:
// both ports reach the same services in the scene, and what the roles and the battle raise is booked as
// the game controller's own operations would book it.
#include <gtest/gtest.h>

#include "Battle/BattleEvents.h"
#include "Battle/BattleWorld.h"
#include "GameManagerFixture.h"
#include "Raid/RaidWorld.h"
#include "Role/RoleEvents.h"
#include "Role/RoleWorld.h"
#include "Tools/Frame/ScenePort.h"

using namespace gameTest;

namespace {

class RaidWorldTest : public GameManagerFixture {
  protected:
    RoleEvents& Roles() { return *RoleEvents::Of(&app->GetScene()); }
};

TEST_F(RaidWorldTest, TheRolesAndTheBattleAskOneAnswerThatReadsTheScenesServices) {
    RoleWorld* roles = FindPort<RoleWorld>(player);
    BattleWorld* battle = FindPort<BattleWorld>(player);
    ASSERT_TRUE(roles && battle);
    EXPECT_EQ(dynamic_cast<RaidWorld*>(roles), dynamic_cast<RaidWorld*>(battle));
    EXPECT_EQ(roles->MainPlayerRole(), player);
    EXPECT_EQ(battle->TeammateRole(), teammate);
    StartRaid();
    EXPECT_TRUE(roles->IsInBattle());
    EXPECT_EQ(roles->GetWarType(), game->warType());
    EXPECT_EQ(battle->LevelIndex(), MapManager::Instance()->LevelIndex());
    EXPECT_EQ(roles->EnemyList(), BattleManager::Instance()->Enemies());
}

TEST_F(RaidWorldTest, AFallenPlayerSideLosesTheRaidOnceAsFailDoes) {
    StartRaid();
    Roles().playerSideFell.Raise();
    EXPECT_EQ(game->gameState(), GameState::settlement);
    Roles().playerSideFell.Raise();  // the teammate falling in the same step
    EXPECT_EQ(view->Count("ShowSettlementPanel"), 1);
}

TEST_F(RaidWorldTest, ShotsAreBilledOnlyForThePlayer) {
    StartRaid();
    HoldPricedWeapon();
    Local().basicInformation.silverCoin = 1000000;
    Local().basicInformation.playerLevel = 60;
    game->SetBulletLevel(2);
    ASSERT_EQ(game->bulletPrice(), 10);
    for (int i = 0; i < 3; ++i) Roles().bulletShot.Raise(player, pricedWeapon);
    Roles().bulletShot.Raise(teammate, pricedWeapon);
    EXPECT_EQ(game->bulletCost(), 30);
}

TEST_F(RaidWorldTest, WithoutItsServicesEveryAnswerIsEmpty) {
    harness.Close();
    engine::Scene scene;
    RaidWorld::PutInto(scene.GameServices());
    RoleWorld* roles = scene.GameServices().Find<RoleWorld>();
    ASSERT_TRUE(roles);
    EXPECT_EQ(roles->MainPlayerRole(), nullptr);
    EXPECT_FALSE(roles->IsCanRecover());
    // A teammate with no raid to ask goes for no container.
    EXPECT_TRUE(roles->IsTeammateSearchingContainer());
    EXPECT_EQ(roles->TakeDamage(AttackInfo{}).hpDelta, 0);
    EXPECT_TRUE(roles->EnemyList().empty());
    EXPECT_EQ(roles->LevelIndex(), 0);
    // A second answer is never put over the first.
    RaidWorld::PutInto(scene.GameServices());
    EXPECT_EQ(scene.GameServices().Find<RoleWorld>(), roles);
}

}  // namespace
