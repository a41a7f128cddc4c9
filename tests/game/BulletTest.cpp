// Bullets and their hit areas: the hit rules in their order, range fall-off, numbers and sparks,
// one score per pellet, and a player's killing shot from the trigger to the booked kill.
#include "BattleWorldFixture.h"
#include "SpecialEffect/SpecialEffectBase.h"
#include "Weapon/Bullet/BulletCollider.h"

class BulletTest : public BattleWorldFixture {
  protected:
    int Lost(engine::GameObject* role) { return Property(role)->maxHp - Property(role)->currentHp; }
    // Shoots along +x at the height whose hit area runs through y = 0.
    BulletBase* Fire(engine::GameObject* shooter, float fromX, int body = 30, int armor = 0,
                     HumanBodyPart part = HumanBodyPart::躯干, float range = 50.0f, float outOfRange = 0.0f) {
        return Shoot(shooter, {fromX, BulletCollider::kDrop, 0}, {1, 0, 0}, body, armor, part, range,
                     outOfRange);
    }
    // Sparks of that kind taken so far (each lives 0.2 s at most).
    size_t Sparks(const char* name) {
        ObjectPool* pool = Pools().FindPool(name);
        return pool ? pool->AllCount() : 0;
    }
};

TEST_F(BulletTest, TheHitRulesInTheirOrder) {
    engine::GameObject* player = SpawnPlayer({0, 0, 0});
    engine::GameObject* mate = SpawnTeammate({3, 0, 0});
    engine::GameObject* enemy = SpawnEnemy({6, 0, 0});
    BulletBase* bullet = Fire(player, 0.2f);
    Seconds(0.5f);
    EXPECT_EQ(Lost(mate), 0);  // own side and the shooter are passed
    EXPECT_GT(Lost(enemy), 0);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
    EXPECT_EQ(Sparks("人物受击"), 1u);
    ASSERT_FALSE(raid->jumpTexts.empty());
    EXPECT_EQ(raid->jumpTexts[0].rgba, 0xEB2845FFu);

    // An enemy's bullet passes the other enemy too.
    engine::GameObject* second = SpawnEnemy({9, 0, 0});
    int before = Lost(enemy);
    Fire(second, 8.0f - 1.0f);
    Shoot(second, {8.8f, BulletCollider::kDrop, 0}, {-1, 0, 0});
    Seconds(0.5f);
    EXPECT_EQ(Lost(enemy), before);
}

TEST_F(BulletTest, BarriersAtTheMuzzleOrUnderAHeadShotAreFlownOverAndCoverACrouchingRole) {
    engine::GameObject* player = SpawnPlayer({0, 0, 0});
    engine::GameObject* nearBarrier = SpawnBarrier({0.8f, 0, 0});
    engine::GameObject* farBarrier = SpawnBarrier({3, 0, 0});
    engine::GameObject* enemy = SpawnEnemy({3.6f, 0, 0});
    Fire(player, 0.0f, 30, 0, HumanBodyPart::头部);
    Seconds(0.5f);
    EXPECT_EQ(nearBarrier->GetComponent<BarrierStandIn>()->hitCount, 0);
    EXPECT_EQ(farBarrier->GetComponent<BarrierStandIn>()->hitCount, 0);
    EXPECT_GT(Lost(enemy), 0);  // a head shot flies over both

    int before = Lost(enemy);
    Controller(enemy)->locomotion.isSquatting = true;
    Fire(player, 0.0f, 30, 0, HumanBodyPart::头部);
    Seconds(0.5f);
    EXPECT_EQ(Lost(enemy), before);  // behind the barrier the bullet passed

    Fire(player, 0.0f);  // a body shot stops at the far barrier
    Seconds(0.5f);
    EXPECT_EQ(farBarrier->GetComponent<BarrierStandIn>()->hitCount, 1);
    EXPECT_EQ(nearBarrier->GetComponent<BarrierStandIn>()->hitCount, 0);
    EXPECT_EQ(Lost(enemy), before);
    EXPECT_EQ(Sparks("障碍物受击"), 1u);
}

TEST_F(BulletTest, BeyondItsRangeABulletLosesItsFallOff) {
    engine::GameObject* player = SpawnPlayer({0, 0, 0});
    engine::GameObject* nearEnemy = SpawnEnemy({3, 0, 0}, 500);
    engine::GameObject* farEnemy = SpawnEnemy({8, 5, 0}, 500);
    Fire(player, 0.0f, 41, 0, HumanBodyPart::躯干, 5.0f, -0.5f);
    Shoot(player, {0, 5 + BulletCollider::kDrop, 0}, {1, 0, 0}, 41, 0, HumanBodyPart::躯干, 5.0f, -0.5f);
    Seconds(0.6f);
    ASSERT_GT(Lost(nearEnemy), 0);
    EXPECT_EQ(Lost(farEnemy), static_cast<int>(Lost(nearEnemy) * 0.5f + 0.5f) / 1);
}

TEST_F(BulletTest, APelletScoresOnceAmongOverlappingRoles) {
    engine::GameObject* player = SpawnPlayer({0, 0, 0});
    engine::GameObject* a = SpawnEnemy({4, 0, 0});
    engine::GameObject* b = SpawnEnemy({4, 0.05f, 0});
    Fire(player, 0.0f);
    Seconds(0.5f);
    EXPECT_EQ((Lost(a) > 0) + (Lost(b) > 0), 1);
}

TEST_F(BulletTest, AReusedHitAreaStartsUnderItsNewBullet) {
    engine::GameObject* player = SpawnPlayer({0, 0, 0});
    engine::GameObject* colliderObject = Pools().GetBulletCollider();
    auto* collider = colliderObject->GetComponent<BulletCollider>();
    colliderObject->transform()->SetPosition({6, 0, 0});  // where an earlier bullet died
    engine::GameObject* bullet = Pools().GetProjectile("子弹");
    bullet->transform()->SetPosition({-3, 4, 0});
    collider->BindBullet(bullet, nullptr);
    EXPECT_NEAR(colliderObject->transform()->position().x, -3.0f, 1e-5f);
    EXPECT_NEAR(colliderObject->transform()->position().y, 4.0f - BulletCollider::kDrop, 1e-5f);
    (void)player;
}

TEST_F(BulletTest, AFrontalImmunityShowsInvalidAndTheBarrierSpark) {
    engine::GameObject* player = SpawnPlayer({0, 0, 0});
    engine::GameObject* enemy = SpawnEnemy({4, 0, 0});
    Controller(enemy)->TurnLeftOrRight(true);  // facing the shooter
    Property(enemy)->isImmunityDamageByBodyInFront = true;
    Fire(player, 0.0f);
    Seconds(0.4f);
    EXPECT_EQ(Lost(enemy), 0);
    ASSERT_FALSE(raid->jumpTexts.empty());
    EXPECT_EQ(raid->jumpTexts.back().text, "无效");
    EXPECT_EQ(Sparks("障碍物受击"), 1u);
    EXPECT_EQ(Sparks("人物受击"), 0u);
}

// The whole way of a player's shot: the gun takes a bullet from its pool, the bullet meets the enemy,
// the battle takes the HP and books the kill with the raid, and the numbers show over the hit.
TEST_F(BulletTest, APlayersShotThatKillsAnEnemyBooksTheKillAndShowsItsNumbers) {
    engine::GameObject* player = SpawnPlayer({0, 0, 0});
    engine::GameObject* enemy = SpawnEnemy({3, 0, 0}, 20, 0, 4);
    RoleProperty* gun = Property(player);
    gun->weaponType = WeaponType::手枪;
    gun->attackType = AttackType::栓动;
    gun->bulletCount = 1;
    gun->bulletPelletCount = 1;
    gun->bodyAttack = 30;
    gun->armorAttack = 0;
    gun->headShotRate = 0.0f;
    gun->limbsHitRate = 0.0f;
    gun->scatteringAngle = 0.0f;
    // The fire button held to the right, as the player's control reads it.
    Controller(player)->weaponHandling.isInputAttackRight = true;
    Seconds(0.5f);
    Controller(player)->weaponHandling.isInputAttackRight = false;
    Frames(2);

    EXPECT_EQ(gun->bulletCount, 0) << "one shot";
    EXPECT_LE(Property(enemy)->currentHp, 0);
    ASSERT_EQ(raid->kills.size(), 1u);
    EXPECT_EQ(raid->kills[0].level, 4);
    EXPECT_EQ(raid->kills[0].ammunitionType, AmmunitionType::none);
    ASSERT_FALSE(raid->jumpTexts.empty());
    EXPECT_EQ(raid->jumpTexts[0].text, "20");
    EXPECT_EQ(raid->jumpTexts[0].rgba, 0xEB2845FFu);
    EXPECT_EQ(Sparks("人物受击"), 1u);
    EXPECT_EQ(battle->Enemies(), std::vector<engine::GameObject*>{}) << "the fallen enemy leaves the list";
}
