// Throws through the role controller: wind-up, release at the clip event, the arc, and what each
// throwable does where it lands, to friend and foe.
#include "BattleWorldFixture.h"
#include "Projectile/MolotovCocktailFire.h"
#include "Projectile/ProjectileBase.h"

class ThrowTest : public BattleWorldFixture {
  protected:
    // Active objects of a pool that are still flying or lying.
    std::vector<engine::GameObject*> Live(const char* poolName) {
        std::vector<engine::GameObject*> found;
        // A pool that does not exist gives an empty result, so tests can also ask for kinds that
        // were never thrown.
        if (ObjectPool* pool = Pools().FindPool(poolName))
            for (const auto& ref : pool->AllObjects())
                if (ref && ref->activeSelf()) found.push_back(ref.Get());
        return found;
    }
};

TEST_F(ThrowTest, AGrenadeLiesTwoSecondsThenHurtsArmourFirstAndEveryoneInReach) {
    engine::GameObject* player = SpawnPlayer({0, 0, 0});
    engine::GameObject* bare = SpawnEnemy({6, 0, 0}, 200, 0);
    engine::GameObject* armoured = SpawnEnemy({6.5f, 0, 0}, 200, 30);
    // Stands 6 units from the landing point, out of reach, while the armoured enemy is only 0.5
    // away.
    engine::GameObject* far = SpawnEnemy({12, 0, 0}, 200, 0);
    int bareHp = Property(bare)->currentHp;
    int armouredHp = Property(armoured)->currentHp;
    Controller(player)->StartThrowAmmunition({6, 0, 0}, AmmunitionType::grenade);
    EXPECT_TRUE(Controller(player)->throwing.isThrowing);
    Seconds(0.7f);
    ASSERT_EQ(raid->throws.size(), 1u);
    EXPECT_EQ(raid->throws[0].second, AmmunitionType::grenade);
    EXPECT_EQ(bare->GetComponent<AIRecorder>()->warnings, 1);  // warned at the release
    Seconds(0.6f);
    EXPECT_EQ(bare->GetComponent<AIRecorder>()->warnings, 2);  // and when it lands
    EXPECT_EQ(Property(bare)->currentHp, bareHp);              // still lying
    // Long enough for the rest of the two seconds on the ground.
    Seconds(2.5f);
    EXPECT_EQ(Property(bare)->currentHp, bareHp - 100);
    EXPECT_EQ(Property(armoured)->currentArmor, 0);
    // The blast does 100: the armour takes 30 and health loses the other 70.
    EXPECT_EQ(Property(armoured)->currentHp, armouredHp - 70);
    EXPECT_EQ(Property(far)->currentHp, Property(far)->maxHp);
    EXPECT_FALSE(Controller(player)->throwing.isThrowing);
    EXPECT_FALSE(raid->jumpTexts.empty());
}

TEST_F(ThrowTest, LandingEffectsOfEachKindOnFriendAndFoe) {
    engine::GameObject* player = SpawnPlayer({-20, 0, 0});
    engine::GameObject* mate = SpawnTeammate({0.5f, 0, 0});
    engine::GameObject* enemy = SpawnEnemy({0, 0, 0}, 300, 100);
    RoleController* c = Controller(player);

    // The player stands 20 units away, so only the teammate and the enemy are hit.
    c->AmmunitionDrop(AmmunitionType::bangSnap, {0, 0, 0});
    Seconds(0.6f);
    // The armour of 100 absorbs the full 70 and keeps 30, so health is untouched.
    EXPECT_EQ(Property(enemy)->currentArmor, 30);
    EXPECT_EQ(Property(enemy)->currentHp, Property(enemy)->maxHp);
    EXPECT_LT(Property(mate)->currentHp, Property(mate)->maxHp);  // friend or foe

    c->AmmunitionDrop(AmmunitionType::flashBomb, {0, 0, 0});
    Seconds(0.6f);
    EXPECT_EQ(enemy->GetComponent<AIRecorder>()->flashes, 1);
    EXPECT_EQ(raid->flashBombCount, 1);  // the teammate is "Player": the player's view fogs

    c->AmmunitionDrop(AmmunitionType::highExplosiveShell, {0, 0, 0});
    Frames(3);
    EXPECT_TRUE(Controller(enemy)->timedActions.isDizzied);
    EXPECT_TRUE(Controller(mate)->timedActions.isDizzied);
    // Outlasts the dizziness, which must wear off by itself.
    Seconds(2.2f);
    EXPECT_FALSE(Controller(enemy)->timedActions.isDizzied);
}

TEST_F(ThrowTest, ARollDuringTheWindUpSpendsAndThrowsNothing) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    // Clears the cooldown so that the roll is not refused.
    c->locomotion.rollCooldownTimer = 0.0f;
    c->StartThrowAmmunition({5, 0, 0}, AmmunitionType::grenade);
    // Five frames are still within the wind-up, before the release event. The two seconds after
    // the roll would be enough for a throw that had not been cancelled.
    Frames(5);
    c->Roll();
    EXPECT_FALSE(c->throwing.isThrowing);
    Seconds(2.0f);
    EXPECT_TRUE(raid->throws.empty());
    EXPECT_TRUE(Live("手雷").empty());
}

TEST_F(ThrowTest, AThrowKeepsItsOwnKindWhenANewThrowStartsDuringItsFlight) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    c->StartThrowAmmunition({5, 0, 0}, AmmunitionType::grenade);
    // The limit of 120 frames keeps the loop from hanging if the throw never ends.
    int frames = 0;
    while (c->throwing.isThrowing && frames++ < 120) Frames(1);
    ASSERT_EQ(Live("手雷").size(), 1u);  // released and still in the air
    // This overwrites the kind and target held by the controller. The grenade in the air must have
    // its own copies: it still comes down at x = 5, and no 震撼弹 goes off.
    c->StartThrowAmmunition({-5, 0, 0}, AmmunitionType::highExplosiveShell);
    ASSERT_EQ(c->throwing.ammunitionType, AmmunitionType::highExplosiveShell);
    Seconds(0.3f);
    std::vector<engine::GameObject*> grenades = Live("手雷");
    ASSERT_EQ(grenades.size(), 1u);
    EXPECT_NEAR(grenades[0]->transform()->position().x, 5.0f, 0.05f);
    EXPECT_TRUE(Live("震撼弹爆炸").empty());
}

TEST_F(ThrowTest, TheMolotovBurnsThreeTicksSetsCombustiblesAlightFadesAndReturns) {
    engine::GameObject* player = SpawnPlayer({-20, 0, 0});
    engine::GameObject* stays = SpawnEnemy({0, 0, 0}, 200);
    engine::GameObject* leaves = SpawnEnemy({0.5f, 0, 0}, 200);
    // Both barriers are 0.8 from the fire, so only their last argument decides which one burns.
    engine::GameObject* wood = SpawnBarrier({0, 0.8f, 0}, true);
    engine::GameObject* metal = SpawnBarrier({0, -0.8f, 0}, false);
    Controller(player)->AmmunitionDrop(AmmunitionType::molotovCocktail, {0, 0, 0});
    std::vector<engine::GameObject*> fires = Live("燃烧瓶火焰");
    ASSERT_EQ(fires.size(), 1u);
    auto* fire = fires[0]->GetComponent<MolotovCocktailFire>();
    Seconds(0.5f);  // the burst, then the first tick
    EXPECT_EQ(fire->Phase(), 1);
    EXPECT_EQ(Property(leaves)->currentHp, Property(leaves)->maxHp - 10);
    // Moved out after the first tick, this enemy loses 10 in all, while the one who stays takes
    // three ticks of 10.
    leaves->transform()->SetPosition({10, 0, 0});
    Seconds(2.2f);
    EXPECT_EQ(Property(stays)->currentHp, Property(stays)->maxHp - 30);
    EXPECT_EQ(Property(leaves)->currentHp, Property(leaves)->maxHp - 10);
    EXPECT_TRUE(wood->GetComponent<BarrierStandIn>()->isBurning);
    EXPECT_FALSE(metal->GetComponent<BarrierStandIn>()->isBurning);
    Seconds(1.0f);
    // Phase 2 is the fade. The last check shows that it does no more damage.
    EXPECT_EQ(fire->Phase(), 2);
    Seconds(0.6f);
    EXPECT_FALSE(fires[0]->activeSelf());
    // The object goes back to the pool, so its list of roles must be empty before the next use.
    EXPECT_TRUE(fire->impactingRoleObjs.empty());
    EXPECT_EQ(Property(stays)->currentHp, Property(stays)->maxHp - 30);
}
