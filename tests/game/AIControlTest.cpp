// The AI control: ranges and positions, the cover standing point, target choice, flash blindness,
// flee points, path upkeep, the scripted moves of the boss and the wiring from the role kinds.
#include "ControlTestFixture.h"
#include "Services/DataConfigManager.h"
#include "Tools/Frame/AddService.h"
#include "engine/core/Random.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

TEST(AIControlRules, CoverStandingPointIsOneBelowTheSpriteCentreOnTheFarSide) {
    struct Case {
        float height, pivotY;
        bool isTargetLeft;
        Vector3 expected;
    };
    const Case cases[] = {
        {1.0f, 0.5f, true, {3.5f, 1.0f, 0.0f}},   // centred pivot: 1 below the barrier
        {2.0f, 0.0f, false, {0.5f, 2.0f, 0.0f}},  // pivot at the bottom: centre 1 above it
        {1.5f, 1.0f, true, {3.5f, 0.25f, 0.0f}},  // pivot at the top
    };
    for (const Case& c : cases) {
        Vector3 p = AIControl::CoverStandingPoint({2.0f, 2.0f, 0.0f}, c.height, c.pivotY, c.isTargetLeft);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    }
}

TEST(AIControlRules, FleePointsKeepTheSafeDistanceInsideTheBox) {
    // Box x from -14 (no upper test), y from -6 to 1.6; safe distance 5.
    struct Case {
        Vector3 drop, at, expected;
    };
    const Case cases[] = {
        {{0.0f, -2.0f, 0.0f}, {2.0f, -2.0f, 0.0f}, {5.0f, -2.0f, 0.0f}},        // straight away
        {{-3.0f, -2.0f, 0.0f}, {-3.0f, -2.0f, 0.0f}, {-3.0f, -2.0f, 0.0f}},     // on the AI: it stays
        {{-12.0f, -4.0f, 0.0f}, {-13.0f, -2.0f, 0.0f}, {-12.0f, 1.0f, 0.0f}},   // past minX: y away
        {{-12.0f, -2.0f, 0.0f}, {-13.0f, -1.0f, 0.0f}, {-12.0f, -7.0f, 0.0f}},  // over maxY: other way
        {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},           // above maxY: sideways
        {{-10.0f, -5.0f, 0.0f}, {-11.0f, -6.0f, 0.0f}, {-5.0f, -5.0f, 0.0f}},   // below minY, left: right
    };
    for (const Case& c : cases) {
        Vector3 p = AIControl::FleePoint(c.drop, c.at, 5.0f, -14.0f, -6.0f, 1.6f);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.drop.x << "," << c.drop.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.drop.x << "," << c.drop.y;
    }
}

class AIControlTest : public ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        player = SpawnPlayer({-6.0f, -2.0f, 0.0f});
        Kind(player)->UseWeapon(Gun());
    }
    GameObject* player = nullptr;
};

TEST_F(AIControlTest, FollowUpRadiusAndPositionsKeepLevelWithTheTargetOnTheAIsSide) {
    GameObject* enemy = SpawnAI("Prefabs/Enemy/基敌人", {0.0f, -2.0f, 0.0f});
    GameObject* mate = SpawnAI("Prefabs/Role/Teammate", {-8.0f, 0.0f, 0.0f});
    // Range 20 points: enemies use at least 25 points (7.2 units), the teammate at least 50 (14.4).
    EXPECT_NEAR(AI(enemy)->GetFollowUpRadius(), 7.2f, 1e-4f);
    EXPECT_NEAR(AI(mate)->GetFollowUpRadius(), 14.4f, 1e-4f);
    WeaponPropertyData longGun = Gun();
    longGun.attackRange = 40.0f;
    Kind(enemy)->UseWeapon(longGun);
    EXPECT_NEAR(AI(enemy)->GetFollowUpRadius(), 32.0f * 0.288f, 1e-4f);
    Kind(enemy)->UseWeapon(Gun());

    AI(enemy)->AddTarget(player);
    AI(enemy)->AddTarget(player);
    EXPECT_EQ(AI(enemy)->targetList.size(), 1u);
    ASSERT_EQ(AI(enemy)->GetCurrentTarget(), player);
    // Target to the left: stand R - 1 to its right, level with it.
    Vector3 p = AI(enemy)->GetFollowUpTargetPos();
    EXPECT_NEAR(p.x, -6.0f + 6.2f, 1e-4f);
    EXPECT_NEAR(p.y, -2.0f, 1e-4f);
    // Target to the right and high up: the box clamps.
    enemy->transform()->SetPosition({-13.0f, 0.0f, 0.0f});
    player->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    p = AI(enemy)->GetFollowUpTargetPos();
    EXPECT_NEAR(p.x, -6.2f, 1e-4f);
    EXPECT_NEAR(p.y, 1.6f, 1e-4f);
    EXPECT_EQ(AI(enemy)->GetClosePos(), (Vector3{1.0f, 1.6f, 0.0f}));

    // Without barriers the standing point is where the AI is; with them, beside the nearest one.
    EXPECT_EQ(AI(enemy)->GetNearestBarrierStandingPos(), (Vector3{-13.0f, 0.0f, 0.0f}));
    Barrier({-5.0f, 0.0f, 0.0f});
    Barrier({-10.0f, 1.0f, 0.0f}, 2.0f, 0.0f);
    p = AI(enemy)->GetNearestBarrierStandingPos();
    EXPECT_NEAR(p.x, -11.5f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
}

TEST_F(AIControlTest, TargetInTheSectorWinsOverANearerOneOutsideIt) {
    GameObject* enemy = SpawnAI("Prefabs/Enemy/基敌人", {0.0f, -2.0f, 0.0f});
    GameObject* mate = Spawn("Prefabs/Role/Teammate", {0.5f, 0.5f, 0.0f});  // near, straight above
    AI(enemy)->AddTarget(mate);
    AI(enemy)->AddTarget(player);  // far, level: in the sector
    EXPECT_FALSE(AI(enemy)->IsTargetInSector(mate));
    EXPECT_TRUE(AI(enemy)->IsTargetInSector(player));
    EXPECT_EQ(AI(enemy)->GetCurrentTarget(), player);
    // Nobody in the sector: the nearest.
    player->transform()->SetPosition({0.0f, -6.0f, 0.0f});
    EXPECT_EQ(AI(enemy)->GetCurrentTarget(), mate);
    // A target at the AI's own position counts as in the sector; gone or dead for good it is dropped.
    mate->transform()->SetPosition(enemy->transform()->position());
    EXPECT_TRUE(AI(enemy)->IsTargetInSector(mate));
    mate->SetActive(false);
    Property(player)->currentHp = Property(player)->currentCollaspHp = 0;
    EXPECT_EQ(AI(enemy)->GetCurrentTarget(), nullptr);
    EXPECT_TRUE(AI(enemy)->targetList.empty());
}

TEST_F(AIControlTest, AnEnemyFollowsUpAndFiresAndAFlashBlindsItForFourSeconds) {
    GameObject* enemy = SpawnAI("Prefabs/Enemy/基敌人", {0.0f, -2.0f, 0.0f});
    AI(enemy)->AddTarget(player);
    Seconds(1.2f);
    EXPECT_EQ(AI(enemy)->aiControlState, AIControlState::followUpAttack);
    EXPECT_TRUE(Controller(enemy)->weaponHandling.isInputAttackLeft);
    EXPECT_FALSE(Controller(enemy)->weaponHandling.isInputAttackRight);

    AI(enemy)->OnHitByFlashBomb();
    EXPECT_EQ(AI(enemy)->aiControlState, AIControlState::idle);
    EXPECT_FALSE(Controller(enemy)->weaponHandling.isInputAttackLeft);
    // Blinded: grenades are ignored and a target in the sector is not fired at.
    AI(enemy)->OnAmmunitionWillDrop(nullptr, enemy->transform()->position());
    EXPECT_NE(AI(enemy)->aiControlState, AIControlState::avoidingAmmunition);
    Seconds(3.5f);
    EXPECT_NE(AI(enemy)->aiControlState, AIControlState::followUpAttack);
    EXPECT_FALSE(Controller(enemy)->weaponHandling.isInputAttackLeft);
    // The first decision after the 4 s attacks again.
    Seconds(2.2f);
    EXPECT_EQ(AI(enemy)->aiControlState, AIControlState::followUpAttack);
}

TEST_F(AIControlTest, AGrenadeNearbySendsTheAIToItsFleePointUntilItIsGone) {
    GameObject* enemy = SpawnAI("Prefabs/Enemy/基敌人", {0.0f, -2.0f, 0.0f});
    GameObject* grenade = app->GetScene().CreateObject("手雷");
    AI(enemy)->OnAmmunitionWillDrop(grenade, {6.0f, -2.0f, 0.0f});  // 6 away: ignored
    EXPECT_EQ(AI(enemy)->aiControlState, AIControlState::idle);
    AI(enemy)->OnAmmunitionWillDrop(grenade, {2.0f, -2.0f, 0.0f});
    EXPECT_EQ(AI(enemy)->aiControlState, AIControlState::avoidingAmmunition);
    EXPECT_EQ(AI(enemy)->autoPathingTargetPos, (Vector3{-3.0f, -2.0f, 0.0f}));
    EXPECT_FALSE(AI(enemy)->isNormalBehavior);
    Seconds(2.0f);
    EXPECT_NEAR(enemy->transform()->position().x, -3.0f, 0.15f);
    EXPECT_EQ(AI(enemy)->aiControlState, AIControlState::avoidingAmmunition);
    grenade->SetActive(false);
    Frames(3);
    EXPECT_TRUE(AI(enemy)->isNormalBehavior);
}

TEST_F(AIControlTest, PathUpkeepReplansOnlyForAMovedGoalAndStopsOnArrival) {
    GameObject* enemy = SpawnAI("Prefabs/Enemy/基敌人", {0.0f, -2.0f, 0.0f});
    AIControl* ai = AI(enemy);
    ai->isNormalBehavior = false;  // path following alone
    ai->StartAutoPath({-12.0f, -2.0f, 0.0f});
    int asked = ai->pathRequestCount;
    // Two physics steps before the answer comes ask nothing more.
    ai->PhysicsStep(0.02f);
    ai->PhysicsStep(0.02f);
    EXPECT_EQ(ai->pathRequestCount, asked);
    Frames(2);
    EXPECT_TRUE(ai->isPathValid);
    EXPECT_EQ(ai->pathRequestCount, asked);
    // A goal moved by 0.4 keeps the path past the timer; by 0.6 it is asked again after the second.
    ai->autoPathingTargetPos = {-12.0f, -1.6f, 0.0f};
    Seconds(1.2f);
    EXPECT_EQ(ai->pathRequestCount, asked);
    ai->autoPathingTargetPos = {-12.0f, -1.4f, 0.0f};
    Seconds(1.2f);
    EXPECT_EQ(ai->pathRequestCount, asked + 1);
    Seconds(6.0f);
    EXPECT_FALSE(ai->isAutoPathing);
    EXPECT_EQ(Controller(enemy)->locomotion.movingDir, (Vector2{0.0f, 0.0f}));
    EXPECT_NEAR(enemy->transform()->position().x, -12.0f, 0.1f);
    EXPECT_NEAR(enemy->transform()->position().y, -1.4f, 0.1f);
}

TEST_F(AIControlTest, AnEmptyClipWalksToCoverAndReloadsEvenWhereThePathEndsShort) {
    GameObject* enemy = SpawnAI("Prefabs/Enemy/基敌人", {0.0f, -2.0f, 0.0f});
    // The standing point (-3.5, -3) lies in a blocked patch: the path ends short of it.
    Barrier({-2.0f, -2.0f, 0.0f});
    engine::GridGraph& graph = paths->Graphs()[0];
    for (int node = 0; node < graph.NodeCount(); ++node)
        if (Vector2::Distance(graph.NodeCenter(node), {-3.5f, -3.0f}) < 1.3f) graph.SetWalkable(node, false);
    AI(enemy)->AddTarget(player);
    Property(enemy)->bulletCount = 0;
    Seconds(1.1f);
    EXPECT_EQ(AI(enemy)->aiControlState, AIControlState::moveToBarrier);
    Seconds(4.0f);
    EXPECT_TRUE(Controller(enemy)->weaponHandling.isLoadingBullet || Property(enemy)->bulletCount > 0);
}

TEST_F(AIControlTest, ADownedAIKeepsItsTargetsAndFightsAgainOnceUp) {
    GameObject* mate = SpawnAI("Prefabs/Role/Teammate", {-8.0f, -2.0f, 0.0f});
    GameObject* enemy = Spawn("Prefabs/Enemy/基敌人", {0.0f, -2.0f, 0.0f});
    AI(mate)->AddTarget(enemy);
    Frames(2);
    Property(mate)->currentHp = 0;
    Seconds(1.5f);
    EXPECT_EQ(AI(mate)->currentTarget.Get(), nullptr);
    EXPECT_EQ(AI(mate)->targetList.size(), 1u);
    Property(mate)->currentHp = 50;
    Seconds(1.5f);
    EXPECT_EQ(AI(mate)->currentTarget.Get(), enemy);
}

TEST_F(AIControlTest, ADownedBossWalksOffTheBottomAndGoesBackToItsPool) {
    GameObject* boss = SpawnPooled("岩叔", {0.0f, -12.0f, 0.0f});
    Controller(boss)->locomotion.basicSpeed = 3.0f;
    Property(boss)->currentHp = 0;
    Frames(2);
    EXPECT_EQ(AI(boss)->aiControlState, AIControlState::moveToDisappearPoint);
    EXPECT_FALSE(AI(boss)->isNormalBehavior);
    EXPECT_LT(Controller(boss)->locomotion.movingDir.y, 0.0f);
    Seconds(2.0f);
    EXPECT_FALSE(boss->activeSelf());

    // Slowed to 0 it does not walk for ever: after 3 s without moving it leaves from where it is.
    GameObject* stuck = SpawnPooled("风叔", {0.0f, 0.0f, 0.0f});
    Controller(stuck)->locomotion.basicSpeed = 0.0f;
    Controller(stuck)->locomotion.rollSpeed = 0.0f;
    Property(stuck)->currentHp = 0;
    Seconds(1.0f);
    EXPECT_EQ(AI(stuck)->aiControlState, AIControlState::rollToDisappearPoint);
    EXPECT_TRUE(stuck->activeSelf());
    Seconds(3.0f);
    EXPECT_FALSE(stuck->activeSelf());
}

TEST_F(AIControlTest, EnemyInitResetsTheAIAndHandsItTheThrowableWhichGoesOnce) {
    auto* tables = AddService<DataConfigManager>(*app->GetScene().CreateObject("Tables"));
    tables->LoadAllDataConfig();
    GameObject* enemy = Spawn("Prefabs/Enemy/基敌人", {0.0f, -2.0f, 0.0f});
    EXPECT_FALSE(AI(enemy)->isNormalBehavior);
    enemy->GetComponent<Enemy>()->Init(tables->GetEnemyConfig(3));
    EXPECT_TRUE(AI(enemy)->isNormalBehavior);
    ASSERT_NE(enemy->GetComponent<Enemy>()->ammunitionType, AmmunitionType::none);
    EXPECT_EQ(AI(enemy)->ammunitionType, enemy->GetComponent<Enemy>()->ammunitionType);

    // Out of the sector with a lucky draw: one throw at the target, then none.
    player->transform()->SetPosition({0.0f, 1.5f, 0.0f});
    AI(enemy)->AddTarget(player);
    AI(enemy)->GetCurrentTarget();
    engine::ScopedRandom draws;
    draws->PushUnit(0.1f);
    AI(enemy)->Decide();
    ASSERT_EQ(world->throws.size(), 1u);
    EXPECT_EQ(world->throws[0].targetPos, player->transform()->position());
    EXPECT_EQ(AI(enemy)->ammunitionType, AmmunitionType::none);
    draws->PushUnit(0.1f);
    AI(enemy)->Decide();
    EXPECT_EQ(world->throws.size(), 1u);
}
