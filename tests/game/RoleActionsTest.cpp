// Heal, repair and rescue with their bars and costs, death, the downed state and revive, the role
// kinds' set-up and death rules, override clips and gear attachments.
#include "Grid/ArmorPropertyData.h"
#include "Grid/BackpackPropertyData.h"
#include "RoleWorldFixture.h"
#include "Skeleton/HeroSkeletonUIController.h"
#include "Skeleton/SkeletonController.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/physics/Collider2D.h"

namespace {

class RoleActionsTest : public RoleWorldFixture {
  protected:
    // Clips whose events never come, so only the controller's own timing completes an action.
    void RemoveActionClips(RoleController* c) {
        // These are the placeholder names of the override set, not clip names. Replacing what they
        // map to leaves the rest of the role's clips alone.
        for (const char* placeholder : {"RecoverEmpty", "repairEmpry"}) {
            // Ten seconds is longer than the 3 s bar, so the clip cannot run out before the
            // controller's own timing has been observed.
            auto silent = std::make_shared<engine::AnimationClip>("silent", 10.0f, true);
            c->animationBinding.overrideController->Set(placeholder, silent);
        }
    }
    // Hit points go to 0 before Dead is called, and currentCollaspHp is left untouched, so the
    // role ends up downed and can still be rescued rather than being dead for good.
    engine::GameObject* Downed(const std::string& path, engine::Vector3 at = {}) {
        engine::GameObject* role = Spawn(path, at);
        Property(role)->currentHp = 0;
        Controller(role)->Dead();
        return role;
    }
};

}  // namespace

// Follows a heal that is ended by its clip event. The bar is set to 3 s, but the event at 1.9 s
// finishes the action first, so the item is spent while the bar still has over a second to run.
TEST_F(RoleActionsTest, HealCompletesAtItsClipEventAndSpendsOnce) {
    engine::GameObject* role = Spawn("Prefabs/Enemy/基敌人");
    RoleController* c = Controller(role);
    Property(role)->currentHp = 40;
    c->StartRecover();
    ASSERT_TRUE(c->timedActions.isRecovering);
    EXPECT_FLOAT_EQ(Property(role)->maxWaitingTime, 3.0f);
    // "healing" of role2 is 2 s long: its event comes at 1.9 s.
    Seconds(1.8f);
    // At 1.8 s the event is still 0.1 s away. The bar has gone from 3.0 down to about 1.2, which
    // the next check allows for with 1.3.
    EXPECT_EQ(raid->recoverCount, 0);
    EXPECT_LT(Property(role)->residueWaitingTime, 1.3f);
    Seconds(0.2f);
    EXPECT_EQ(raid->recoverCount, 1);
    EXPECT_FALSE(c->timedActions.isRecovering);
    EXPECT_EQ(Property(role)->currentHp, Property(role)->maxHp);
    // Calls the completion by hand after the heal has ended. isRecovering is already false, so the
    // call must not spend a second item.
    c->OnCompleteRecover();
    EXPECT_EQ(raid->recoverCount, 1) << "a later event does nothing";
}

// Covers the fallback for a clip without an event: bar of 3 s plus 0.5 s gives 3.5 s. The role
// must still be busy at 3.3 s and free at 3.6 s. The pointers to members let one loop read the
// flag and the counter that belong to the action under test.
TEST_F(RoleActionsTest, ActionsWhoseEventNeverComesCompleteHalfASecondAfterTheirBar) {
    struct Case {
        const char* name;
        void (*start)(RoleController*);
        bool RoleTimedActions::*flag;
        int RaidFlowStandIn::*count;
    } cases[] = {
        {"heal", [](RoleController* c) { c->StartRecover(); }, &RoleTimedActions::isRecovering,
         &RaidFlowStandIn::recoverCount},
        {"repair", [](RoleController* c) { c->StartRepair(); }, &RoleTimedActions::isRepairing,
         &RaidFlowStandIn::repairCount},
    };
    for (const auto& k : cases) {
        engine::GameObject* role = Spawn("Prefabs/Enemy/基敌人");
        RoleController* c = Controller(role);
        RemoveActionClips(c);
        k.start(c);
        Seconds(3.3f);
        EXPECT_TRUE(c->timedActions.*k.flag) << k.name;
        // The counters are not reset between the cases. That works because heal and repair are
        // counted in different fields, and each field is still 0 when its case begins.
        EXPECT_EQ(raid->*k.count, 0) << k.name;
        Seconds(0.3f);
        EXPECT_FALSE(c->timedActions.*k.flag) << k.name << ": as written the role stayed busy for ever";
        EXPECT_EQ(raid->*k.count, 1) << k.name;
        c->StartRecover();
        EXPECT_TRUE(c->timedActions.isRecovering) << "the role takes new actions again";
        // Ends the extra heal straight away, before it could complete and add to recoverCount.
        c->StopRecoverRoutine();
        role->SetActive(false);
    }
}

TEST_F(RoleActionsTest, CancelledHealSpendsNothingAndAHitBreaksOffHealNotByFire) {
    engine::GameObject* role = Spawn("Prefabs/Enemy/基敌人");
    RoleController* c = Controller(role);
    c->StartRecover();
    Seconds(0.5f);
    // A moving direction is enough to break off the heal once the controller has stepped; no stop
    // is called here.
    c->locomotion.movingDir = {1, 0};
    Frames(2);
    EXPECT_FALSE(c->timedActions.isRecovering);
    // The direction has to be cleared, or it would cancel the next heal in the same way.
    c->locomotion.movingDir = {};
    // Together with the first half second this makes over 2.5 s, well past the 1.9 s event, so an
    // event that outlived the cancel would show up in recoverCount.
    Seconds(2.0f);
    EXPECT_EQ(raid->recoverCount, 0);

    Frames(2);
    c->StartRecover();
    AttackInfo fire;
    fire.target = role;
    fire.attackEntityType = AttackEntityType::fire;
    fire.bodyAttack = 5;
    fire.attackBodyPart = HumanBodyPart::躯干;
    Kind(role)->TakeDamage(fire);
    EXPECT_TRUE(c->timedActions.isRecovering);
    // The copy differs from the fire hit in its entity type alone. Damage and body part are the
    // same, so the type must be what decides whether the heal goes on.
    AttackInfo bullet = fire;
    bullet.attackEntityType = AttackEntityType::bullet;
    Kind(role)->TakeDamage(bullet);
    EXPECT_FALSE(c->timedActions.isRecovering);
}

// Repair trades durability for armour: the maximum drops by one first, then the current value is
// filled up to the new maximum. Here 50 becomes 49 and 10 becomes 49.
TEST_F(RoleActionsTest, RepairShowsThePlateAndCostsOneMaximumArmourPoint) {
    engine::GameObject* role = Spawn("Prefabs/Enemy/基敌人");
    RoleController* c = Controller(role);
    Property(role)->maxArmor = 50;
    Property(role)->currentArmor = 10;
    c->StartRepair();
    EXPECT_EQ(c->skeletonRenderer->GetSkeleton()->GetAttachment("backplate"), "role/backplate");
    // Two seconds are enough for the repair to complete by its clip, well ahead of the 3.5 s at
    // which the fallback would end it.
    Seconds(2.0f);
    EXPECT_EQ(raid->repairCount, 1);
    EXPECT_EQ(Property(role)->maxArmor, 49);
    EXPECT_EQ(Property(role)->currentArmor, 49);
    Seconds(0.1f);
    EXPECT_EQ(c->skeletonRenderer->GetSkeleton()->GetAttachment("backplate"), "")
        << "props hidden after the stop";
}

// A rescue involves two roles: the rescuer crouches and runs the timed action, while the target is
// held still by a flag in its own locomotion. Completion has to settle both sides and report to
// the battle as well as to the raid.
TEST_F(RoleActionsTest, RescueBansTheTargetAndCompletesItToTenHp) {
    engine::GameObject* player = SpawnPlayer();
    engine::GameObject* mate = Downed("Prefabs/Role/Teammate", {1, 0, 0});
    RoleController* c = Controller(player);
    c->StartRescue(mate);
    ASSERT_TRUE(c->timedActions.isRescuing);
    EXPECT_TRUE(Controller(mate)->locomotion.isBanMove);
    // 0.378 is the crouched collider height; a standing role has 0.54.
    EXPECT_FLOAT_EQ(c->gameObject()->GetComponent<engine::Collider2D>()->size.y, 0.378f);
    // The bar is longer than the clip, so the event at 2.85 s ends the rescue with almost 2 s of
    // the bar left.
    EXPECT_FLOAT_EQ(Property(player)->maxWaitingTime, 4.833f);
    Seconds(3.0f);  // the role0 "rescue" clip: 3 s, event at 2.85 s
    EXPECT_FALSE(c->timedActions.isRescuing);
    EXPECT_FALSE(Controller(mate)->locomotion.isBanMove);
    // 10 hit points is also what Relife gives, so a rescued role and a revived one start again
    // from the same value.
    EXPECT_EQ(Property(mate)->currentHp, 10);
    EXPECT_EQ(battle->completedRescues, 1);
    EXPECT_EQ(raid->rescueCount, 1);
}

// The ban is stored on the target, so ending the rescuer's action does not by itself lift it.
// Whatever interrupts a rescue must go through a stop that also releases the target, or the target
// could not move after it got up. The table runs one interruption per fresh pair of roles.
TEST_F(RoleActionsTest, EveryStopThatDoesNotCompleteARescueReleasesTheTarget) {
    struct Case {
        const char* name;
        void (*stop)(RoleController*);
    } cases[] = {
        {"moving",
         [](RoleController* c) {
             c->locomotion.movingDir = {1, 0};
             // Steps the controller directly, so the cancel must happen within this single step
             // and not in some later frame.
             c->PhysicsStep(0.02f);
         }},
        {"roll",
         [](RoleController* c) {
             // A roll is refused during its cooldown, and a refused roll would not interrupt
             // anything.
             c->locomotion.rollCooldownTimer = 0;
             c->Roll();
         }},
        {"heal", [](RoleController* c) { c->StartRecover(); }},
        {"reset", [](RoleController* c) { c->ResetStatus(); }},
        {"downed",
         [](RoleController* c) {
             // Here the rescuer itself goes down. Its hit points are zeroed first, in the same
             // order as in Downed.
             c->roleProperty->currentHp = 0;
             c->Dead();
         }},
    };
    for (const auto& k : cases) {
        engine::GameObject* player = SpawnPlayer();
        engine::GameObject* mate = Downed("Prefabs/Role/Teammate", {1, 0, 0});
        RoleController* c = Controller(player);
        c->StartRescue(mate);
        // Half a second is far from the 2.85 s event, so the rescue is still running and only the
        // stop under test can end it.
        Seconds(0.5f);
        k.stop(c);
        EXPECT_FALSE(c->timedActions.isRescuing) << k.name;
        EXPECT_FALSE(Controller(mate)->locomotion.isBanMove)
            << k.name << ": as written the target stayed banned";
        // The next case spawns its pair at the same positions, so the used pair is taken out of
        // the scene first.
        player->SetActive(false);
        mate->SetActive(false);
    }
}

// The rescuer has to keep watching its target: when the target gets up by other means there is
// nothing left to rescue, and the running action must end without waiting for its clip.
TEST_F(RoleActionsTest, ARescueWhoseTargetStandsAgainStopsAndReleasesIt) {
    engine::GameObject* player = SpawnPlayer();
    engine::GameObject* mate = Downed("Prefabs/Role/Teammate", {1, 0, 0});
    RoleController* c = Controller(player);
    c->StartRescue(mate);
    Controller(mate)->Relife();
    // Setting the ban again by hand makes the release visible. Otherwise a false flag could simply
    // be the result of Relife.
    Controller(mate)->locomotion.isBanMove = true;  // as if still banned
    Frames(2);
    EXPECT_FALSE(c->timedActions.isRescuing);
    EXPECT_FALSE(Controller(mate)->locomotion.isBanMove);
}

// Walks one role through the downed state, death for good and revival, and checks movement,
// collider and idle clip along the way.
TEST_F(RoleActionsTest, DownedCrawlsDeadEntirelyStopsAndReliveStandsAt10Hp) {
    engine::GameObject* role = Spawn("Prefabs/Enemy/基敌人");
    RoleController* c = Controller(role);
    Property(role)->currentHp = 0;
    c->Dead();
    c->locomotion.movingDir = {1, 0};
    c->PhysicsStep(0.02f);
    // Base speed 2.0, halved because the role is downed, over a step of 0.02 s gives 0.02 units.
    EXPECT_NEAR(role->transform()->position().x, 2.0f * 0.5f * 0.02f, 1e-5f);
    // The second pool, currentCollaspHp, is what separates downed from dead for good. It is
    // emptied before DeadEntirely, just as currentHp is before Dead.
    Property(role)->currentCollaspHp = 0;
    c->DeadEntirely();
    EXPECT_FALSE(role->GetComponent<engine::Collider2D>()->enabled());
    c->PhysicsStep(0.02f);
    // The moving direction is still set, yet the position stays at 0.02: a role that is dead for
    // good does not crawl.
    EXPECT_NEAR(role->transform()->position().x, 0.02f, 1e-5f);
    c->SetDeadAnimation();
    EXPECT_EQ(c->animationBinding.overrideController->GetClip("Idle_bodyEmpty")->name, "idle_fallen");
    // Relife has to undo each change made above: hit points to 10, the second pool to its maximum,
    // the collider back on, and the standing idle clip back in its placeholder. Missing one would
    // leave a standing role that cannot be hit or looks fallen.
    c->Relife();
    EXPECT_EQ(Property(role)->currentHp, 10);
    EXPECT_EQ(Property(role)->currentCollaspHp, Property(role)->maxCollaspHp);
    EXPECT_TRUE(role->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(c->animationBinding.overrideController->GetClip("Idle_bodyEmpty")->name, "idle_body");
}

// The raid is failed from the event at the end of the fall, and only if several conditions hold
// together. The test breaks them one at a time (standing, revive in progress, not in battle)
// before it lets the event through.
TEST_F(RoleActionsTest, ThePlayerFailsTheRaidOnceAndOnlyFromADownedFallInBattle) {
    engine::GameObject* player = SpawnPlayer();
    auto* kind = player->GetComponent<MainPlayer>();
    // Standing: a stray fall event does nothing (as written it failed the raid).
    kind->CompleteDieAnimation();
    EXPECT_EQ(raid->failCount, 0);
    Property(player)->currentHp = 0;
    kind->OnDead();
    // The player is now downed and in battle, so the revive flag is the one thing that can hold
    // the failure back.
    raid->isRelifing = true;
    kind->CompleteDieAnimation();
    EXPECT_EQ(raid->failCount, 0) << "not during a revive";
    raid->isRelifing = false;
    raid->isInBattle = false;
    kind->CompleteDieAnimation();
    EXPECT_EQ(raid->failCount, 0) << "only in battle";
    raid->isInBattle = true;
    kind->CompleteDieAnimation();  // solo: dies for good
    EXPECT_EQ(raid->failCount, 1);
    kind->CompleteDieAnimation();
    // Repeats both routes to a failure, the fall event and the direct call. Each must find that
    // this life has already been counted.
    kind->OnDeadEntirely();
    EXPECT_EQ(raid->failCount, 1) << "at most once per life";
}

TEST_F(RoleActionsTest, ThePlayerWaitsForAStandingTeammate) {
    engine::GameObject* player = SpawnPlayer();
    // The raid's teammateRole is how the player finds someone who could help. With it set and that
    // role standing, the same fall event that ends a solo raid leaves the player downed.
    raid->teammateRole = Spawn("Prefabs/Role/Teammate", {2, 0, 0});
    Property(player)->currentHp = 0;
    player->GetComponent<MainPlayer>()->OnDead();
    player->GetComponent<MainPlayer>()->CompleteDieAnimation();
    EXPECT_EQ(raid->failCount, 0);
    // The crawl clip in the walk placeholder shows that the player is in the downed state,
    // waiting, and not dead for good.
    EXPECT_EQ(Controller(player)->animationBinding.overrideController->GetClip("Walk_bodyEmpty")->name,
              "crawl");
}

// Calls the teammate's death handler twice, changing only the player's hit points in between. With
// the player standing it asks for a rescue; with the player at 0 nobody is left to help, so the
// raid fails.
TEST_F(RoleActionsTest, TheTeammateDownedCallsForRescueOrLosesTheRaid) {
    engine::GameObject* player = SpawnPlayer();
    engine::GameObject* mate = Spawn("Prefabs/Role/Teammate", {2, 0, 0});
    mate->GetComponent<Teammate>()->OnDead();
    ASSERT_EQ(raid->tips.size(), 1u);
    EXPECT_EQ(raid->tips[0], "请前往救援队友");
    Property(player)->currentHp = 0;
    mate->GetComponent<Teammate>()->OnDead();
    EXPECT_EQ(raid->failCount, 1);
}

// Hit points scale with the raid: at top secret and level index 10, 200 becomes 400. Armour is
// taken unscaled, 30 stays 30, and the armour level comes from the enemy's own level 5, not from
// the raid's 10.
TEST_F(RoleActionsTest, EnemyInitGrowsHpByLevelIndexAndTakesItsOwnLevelAsArmourLevel) {
    raid->warType = WarType::topSecret;
    raid->levelIndex = 10;
    EnemyConfig config;
    config.level = 5;
    config.hp = 200;
    config.armor = 30;
    config.basicMoveSpeed = 1.85f;
    engine::GameObject* enemy = Spawn("Prefabs/Enemy/基敌人");
    enemy->GetComponent<Enemy>()->Init(&config);
    EXPECT_EQ(Property(enemy)->maxHp, 400);
    EXPECT_EQ(Property(enemy)->currentHp, 400);
    EXPECT_EQ(Property(enemy)->armorLevel, 5);
    EXPECT_EQ(Property(enemy)->maxArmor, 30);
    EXPECT_FLOAT_EQ(Controller(enemy)->locomotion.basicSpeed, 1.85f);
    // The same role is initialised again with another type, which must replace the clip capacity
    // of the first set-up.
    config.enemyType = EnemyType::机枪兵;
    enemy->GetComponent<Enemy>()->Init(&config);
    EXPECT_EQ(Property(enemy)->clipCapacity, 100000);
    // A null config is accepted and gives 100 hit points, rather than keeping the 400 of the
    // previous set-up.
    enemy->GetComponent<Enemy>()->Init(nullptr);
    EXPECT_EQ(Property(enemy)->maxHp, 100);
}

// An ordinary enemy leaves in two stages: OnDead starts the fall, and the event at its end drops
// the box, deactivates the object and asks the battle whether the enemies are all dead. It stays
// active in between so that the fall can be seen.
TEST_F(RoleActionsTest, AFallenEnemyLeavesItsBoxAtTheEndOfItsFall) {
    EnemyConfig config;
    config.level = 3;
    config.hp = 50;
    config.enemyType = EnemyType::机枪兵;
    // The enemy comes from the pool here, as in the other tests that check how an enemy leaves the
    // scene.
    engine::GameObject* enemy = ObjectPoolManager::Instance()->GetEnemy("机枪兵");
    Frames(1);
    enemy->GetComponent<Enemy>()->Init(&config);
    Frames(1);  // the reset's "Idle" is taken before the fall starts
    Property(enemy)->currentHp = 0;
    enemy->GetComponent<Enemy>()->OnDead();
    EXPECT_TRUE(enemy->activeSelf());
    Seconds(1.0f);  // die_0 of ostaVin: 0.8 s
    EXPECT_FALSE(enemy->activeSelf());
    ASSERT_EQ(raid->containerList.size(), 1u);
    EXPECT_EQ(raid->containerList[0].second->containerConfigId, 18);
    // The box's quality is the enemy's level from its config, 3 in this case.
    EXPECT_EQ(raid->containerList[0].second->quality, 3);
    EXPECT_TRUE(raid->lastIsWithoutGun && raid->lastIsWithoutAccessories);
    EXPECT_EQ(battle->killAllEnemyChecks, 1);
}

// A second hit can land between OnDead and the end of the fall. The box must then come from that
// hit, and the rest of the first fall must not produce another.
TEST_F(RoleActionsTest, AnEnemyFinishedOffDuringItsFallStillDropsItsBox) {
    EnemyConfig config;
    config.level = 2;
    config.hp = 50;
    engine::GameObject* enemy = ObjectPoolManager::Instance()->GetEnemy("基敌人");
    Frames(1);
    enemy->GetComponent<Enemy>()->Init(&config);
    AttackInfo hit;
    hit.target = enemy;
    hit.attackBodyPart = HumanBodyPart::躯干;
    Frames(1);
    // One hit point against a hit of 1 brings the enemy exactly to 0: downed, with the second pool
    // not yet used up.
    Property(enemy)->currentHp = 1;
    hit.attackEntityType = AttackEntityType::sabre;
    hit.bodyAttack = 1;
    Kind(enemy)->TakeDamage(hit);
    ASSERT_TRUE(Property(enemy)->IsDead());
    ASSERT_FALSE(Property(enemy)->IsDeadEntirely());
    Seconds(0.3f);
    // 5000 is far more than the second pool of this enemy holds, so the hit kills it for good in
    // one go.
    hit.bodyAttack = 5000;
    Kind(enemy)->TakeDamage(hit);
    ASSERT_TRUE(Property(enemy)->IsDeadEntirely());
    // The dead-for-good state need not reach the fall's event: the box comes with the last hit.
    EXPECT_EQ(raid->containerList.size(), 1u);
    EXPECT_FALSE(enemy->activeSelf());
    // Long enough for the first fall to have reached its end, which is when a second box would
    // appear.
    Seconds(1.5f);
    EXPECT_EQ(raid->containerList.size(), 1u) << "one box per life";
}

class RoleWithoutLootTemplateTest : public RoleActionsTest {
  protected:
    // The flag is set in the constructor because GoogleTest constructs the fixture before it calls
    // SetUp, so set-up code already sees the value.
    RoleWithoutLootTemplateTest() { isLootBoxTemplateWanted = false; }
};

TEST_F(RoleWithoutLootTemplateTest, AMissingLootTemplateIsSkippedButTheEnemyStillLeaves) {
    EnemyConfig config;
    config.level = 1;
    config.hp = 50;
    engine::GameObject* enemy = ObjectPoolManager::Instance()->GetEnemy("基敌人");
    Frames(1);
    enemy->GetComponent<Enemy>()->Init(&config);
    // Calls the end of the fall directly. Without a template no box can be made, but that must not
    // skip the steps that remove the enemy and run the battle's check; otherwise the battle could
    // wait for an enemy that has already fallen.
    enemy->GetComponent<Enemy>()->CompleteDieAnimation();
    EXPECT_FALSE(enemy->activeSelf());
    EXPECT_EQ(battle->killAllEnemyChecks, 1);
    EXPECT_TRUE(raid->containerList.empty());
}

// A boss differs from an ordinary enemy in three ways: its box comes inside OnDead without waiting
// for the fall, it uses container 19 instead of 18, and its object stays active as a body with the
// collider switched off.
TEST_F(RoleActionsTest, ADefeatedBossLeavesABoxAtOnceAndStaysInert) {
    EnemyConfig config;
    config.level = 6;
    config.hp = 500;
    config.enemyId = 50;
    config.enemyType = EnemyType::boss;
    engine::GameObject* boss = Spawn("Prefabs/Enemy/岩叔");
    boss->GetComponent<Enemy>()->Init(&config);
    Property(boss)->currentHp = 0;
    boss->GetComponent<Enemy>()->OnDead();
    ASSERT_EQ(raid->containerList.size(), 1u);
    EXPECT_EQ(raid->containerList[0].second->containerConfigId, 19);
    EXPECT_FALSE(boss->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(raid->tips.back(), "Boss已被击败");
    EXPECT_TRUE(boss->activeSelf());
}

TEST_F(RoleActionsTest, UseWeaponTakesTheSabresFixedValues) {
    engine::GameObject* player = SpawnPlayer();
    WeaponPropertyData sabre = Sabre();
    // 99, 3 and 40 are deliberately unlike the expected results. If UseWeapon took any of them
    // from the sabre's data, the checks below would show it.
    sabre.bodyAttack = 99;
    sabre.attackRange = 3.0f;
    sabre.scatteringAngle = 40.0f;
    Kind(player)->UseWeapon(sabre);
    RoleProperty* p = Property(player);
    EXPECT_EQ(p->bodyAttack, 20);
    EXPECT_EQ(p->armorAttack, 0);
    EXPECT_FLOAT_EQ(p->attackRate, 60.0f);
    EXPECT_FLOAT_EQ(p->attackRange, 10.0f);
    EXPECT_FLOAT_EQ(p->scatteringAngle, 90.0f);
    // A melee weapon holds no bullets, and a reload is refused for it.
    EXPECT_EQ(p->clipCapacity, 0);
    EXPECT_FLOAT_EQ(p->attackingMoveSpeedInfluence, -0.3f);
    EXPECT_FLOAT_EQ(p->basicLoadBulletTime, 99.0f);
    EXPECT_EQ(p->bulletLevel, 0);
}

// A weapon names the clips it wants, but the role's rig has the last word. The gun asks for
// walk_arm2 each time, and both enemies get walk_arm instead; 机枪兵 also turns attack_1 into
// attack_0. The muzzle slot likewise depends on the role.
TEST_F(RoleActionsTest, WeaponClipsAndMuzzleSlotByRig) {
    struct Case {
        const char* path;
        const char* attackClip;
        const char* expectedAttack;
        const char* expectedAiming;
        HeroSkeletonSlotType muzzle;
    } cases[] = {
        {"Prefabs/Enemy/盾兵", "attack_2", "attack_2", "walk_arm", HeroSkeletonSlotType::effect_0},
        {"Prefabs/Role/Teammate", "attack_2", "attack_2", "walk_arm2", HeroSkeletonSlotType::effect_011},
        {"Prefabs/Enemy/机枪兵", "attack_1", "attack_0", "walk_arm", HeroSkeletonSlotType::effect_0},
        {"Prefabs/Role/MainPlayer", "attack_1", "attack_1", "walk_arm2", HeroSkeletonSlotType::effect_01},
    };
    for (const auto& k : cases) {
        engine::GameObject* role = Spawn(k.path);
        WeaponPropertyData gun = Gun();
        gun.attackAnimationName = k.attackClip;
        gun.walkArmAnimationName = "walk_arm2";
        RoleController* c = Controller(role);
        c->SetWeaponTypeAnimation(gun);
        EXPECT_EQ(c->animationBinding.overrideController->GetClip("AttackEmpty")->name, k.expectedAttack)
            << k.path;
        EXPECT_EQ(c->animationBinding.overrideController->GetClip("AimingEmpty")->name, k.expectedAiming)
            << k.path;
        EXPECT_EQ(c->animationBinding.shotBulletSlotType, k.muzzle) << k.path;
        // The sabre ignores the rig's choices and puts the same two clips on the four roles. It
        // writes no muzzle slot, so the gun's value remains.
        c->SetWeaponTypeAnimation(Sabre());
        EXPECT_EQ(c->animationBinding.overrideController->GetClip("AttackEmpty")->name, "attack_3");
        EXPECT_EQ(c->animationBinding.overrideController->GetClip("AimingEmpty")->name, "idle_arm");
        EXPECT_EQ(c->animationBinding.shotBulletSlotType, k.muzzle)
            << "the sabre keeps the last gun's muzzle";
    }
}

TEST_F(RoleActionsTest, NormalClipsByRigAndEachRoleHasItsOwnOverrideSet) {
    engine::GameObject* boss = Spawn("Prefabs/Enemy/风叔");
    engine::GameObject* soldier = Spawn("Prefabs/Enemy/基敌人");
    // Clips are swapped at run time by writing to the override set. If two roles shared one, a
    // weapon change on the first would alter the second.
    EXPECT_NE(Controller(boss)->animationBinding.overrideController,
              Controller(soldier)->animationBinding.overrideController);
    auto* bossSet = Controller(boss)->animationBinding.overrideController.get();
    auto* soldierSet = Controller(soldier)->animationBinding.overrideController.get();
    EXPECT_EQ(bossSet->GetClip("BackWalkEmpty")->name, "backwalk_body");
    // The boss's heal clip is 2.5 s, against 2 s for role2, so clip lengths and event times must
    // be read from the role's own set.
    EXPECT_FLOAT_EQ(bossSet->GetClip("RecoverEmpty")->length, 2.5f);
    EXPECT_EQ(soldierSet->GetClip("BackWalkEmpty")->name, "backwalk");
    EXPECT_NE(Controller(boss)->GetAnimationClipByNameFromAnimator("idle_body"), nullptr);
    // An unknown clip name gives null, so a caller has to check the result.
    EXPECT_EQ(Controller(boss)->GetAnimationClipByNameFromAnimator("nope"), nullptr);
}

TEST_F(RoleActionsTest, ClipEventsKeepTheirTimeAtPlaybackSpeedsAboveOne) {
    // attack_2 of role2 is 0.6 s; at 600 shots a minute the clip plays 6 times as fast, so a melee
    // swing's event lands 0.095 s after the trigger.
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    Kind(player)->UseWeapon(Sabre());
    // This must come after UseWeapon, which puts attack_3 into the same placeholder. The rate
    // below is set late for the same reason: the sabre would reset it to 60.
    c->animationBinding.overrideController->Set("AttackEmpty",
                                                c->GetAnimationClipFromAnimationController("attack_2"));
    // 60 / 300 gives the 0.2 s, and 0.6 / 0.2 the speed of 3. The event lies at 0.57 s of the
    // clip, so it arrives after 0.57 / 3 = 0.19 s.
    c->roleProperty->attackRate = 300.0f;  // interval 0.2 s: speed 3, event at 0.19 s
    engine::GameObject* target = Spawn("Prefabs/Enemy/基敌人", {1.0f, 0, 0});
    c->AttackRightForward();
    Frames(1);
    EXPECT_FLOAT_EQ(c->animator->speed, 3.0f);
    Seconds(0.1f);
    EXPECT_EQ(Property(target)->currentHp, 100);
    // At 0.3 s the event has passed: the hit of 20 has landed, and the animator is back at normal
    // speed so that later clips do not run three times too fast.
    Seconds(0.2f);
    EXPECT_EQ(Property(target)->currentHp, 80);
    EXPECT_FLOAT_EQ(c->animator->speed, 1.0f);
}

// Gear is shown by setting attachments on skeleton slots, and each change must also empty the
// slots that no longer apply. The test therefore looks at what disappears as much as at what
// appears.
TEST_F(RoleActionsTest, GearAttachmentsAfterEveryKindOfChange) {
    engine::GameObject* role = Spawn("Prefabs/Enemy/盾兵");
    auto* look = role->GetComponent<SkeletonController>();
    engine::Skeleton* s = look->skeletonRenderer->GetSkeleton();
    Kind(role)->UseWeapon(Gun());
    EXPECT_EQ(s->GetAttachment("gun_1_0"), "role/gun_7");
    EXPECT_EQ(s->GetAttachment("arm_gun_0"), "role/arm_gun");
    EXPECT_EQ(s->GetAttachment("sabre"), "");
    Kind(role)->UseWeapon(Sabre());
    EXPECT_EQ(s->GetAttachment("gun_1_0"), "");
    EXPECT_EQ(s->GetAttachment("arm_gun_0"), "");
    EXPECT_EQ(s->GetAttachment("sabre"), "role/sabre");
    // Only the body piece is named. The empty helmet and abdomen names must clear their slots
    // instead of leaving what was there before.
    ArmorPropertyData none;
    none.bodyarmorAssetName = "role/clothing_0";
    Kind(role)->UseArmor(none);
    EXPECT_EQ(s->GetAttachment("clothing_0"), "role/clothing_0");
    EXPECT_EQ(s->GetAttachment("helmet_1"), "");
    EXPECT_EQ(s->GetAttachment("abdomen_1"), "");
    ArmorPropertyData worn;
    worn.bodyarmorAssetName = "role/clothing_4";
    worn.abdomenAssetName = "role/abdomen_4";
    worn.helmetAssetName = "role/helmet_3";
    Kind(role)->UseArmor(worn);
    EXPECT_EQ(s->GetAttachment("helmet_1"), "role/helmet_3");
    EXPECT_EQ(s->GetAttachment("abdomen_1"), "role/abdomen_4");
    BackpackPropertyData bag;
    bag.backpackAssetName = "role/backpack_2";
    look->SetBackpackSkeleton(bag);
    EXPECT_EQ(s->GetAttachment("bag_1"), "role/backpack_2");
    // The shield enemy keeps its shield through HideProp; others lose it.
    look->SetHeroSkeletonSlot(HeroSkeletonSlotType::shield, "role/shield");
    look->SetHeroSkeletonSlot(HeroSkeletonSlotType::syringe, "role/syringe");
    look->HideProp();
    EXPECT_EQ(s->GetAttachment("shield"), "role/shield");
    EXPECT_EQ(s->GetAttachment("syringe"), "");
    // This flag overrides the shield enemy's exception, so the second HideProp clears the shield
    // too.
    look->isHideShield = true;
    look->HideProp();
    EXPECT_EQ(s->GetAttachment("shield"), "");
    // An unknown attachment is a warning and changes nothing.
    look->SetHeroSkeletonSlot(HeroSkeletonSlotType::helmet_1, "role/no_such_helmet");
    EXPECT_EQ(s->GetAttachment("helmet_1"), "role/helmet_3");
}

// The head track runs from -90 degrees at time 0 to 90 at time 1, so time = (angle + 90) / 180.
// Angles beyond that range are mirrored first: 135 becomes 45 and gives 0.75, -135 becomes -45 and
// gives 0.25, and both 180 and -180 become 0 and give 0.5.
TEST(HeroSkeletonTest, HeadAngleFoldsTheLeftHalfOntoTheRight) {
    struct Case {
        float angle, time;
    } cases[] = {{-90, 0}, {0, 0.5f}, {90, 1}, {135, 0.75f}, {-180, 0.5f}, {180, 0.5f}, {-135, 0.25f}};
    for (const auto& k : cases)
        EXPECT_FLOAT_EQ(HeroSkeletonUIController::HeadTrackTime(k.angle), k.time) << k.angle;
}

TEST_F(RoleActionsTest, AMeleeHitShowsItsDamageOverTheOneHitAndAMissShowsNothing) {
    struct Case {
        const char* name;
        bool isPlayerSabre;
        float targetX;
        std::vector<std::string> shown;
    } cases[] = {
        {"the AI's swing", false, 1.0f, {"15"}},
        {"the player's sabre", true, 1.0f, {"20"}},
        {"a swing at no one", false, 30.0f, {}},
    };
    for (const auto& k : cases) {
        // The pair must be on opposing sides to be able to hurt each other: an enemy against the
        // player's sabre, a teammate against the AI's swing.
        engine::GameObject* swinger = k.isPlayerSabre ? SpawnPlayer() : Spawn("Prefabs/Enemy/基敌人");
        engine::GameObject* target = k.isPlayerSabre ? Spawn("Prefabs/Enemy/基敌人", {k.targetX, 0, 0})
                                                     : Spawn("Prefabs/Role/Teammate", {k.targetX, 0, 0});
        RoleController* c = Controller(swinger);
        c->TurnLeftOrRight(false);
        if (k.isPlayerSabre)
            Kind(swinger)->UseWeapon(Sabre());
        else
            c->StartCloseAttack();
        raid->jumpTexts.clear();
        int hpBefore = Property(target)->currentHp;
        // Stands for the clip's event, so the hit is resolved at once without running any frames.
        c->OneShotComplete();

        std::vector<std::string> shown;
        for (const auto& text : raid->jumpTexts) {
            shown.push_back(text.text);
            EXPECT_EQ(text.rgba, 0xEB2845FFu) << k.name;
            EXPECT_LE(std::fabs(text.position.x - k.targetX), 0.5f) << k.name << ": over the one hit";
            EXPECT_LE(std::fabs(text.position.y), 0.5f) << k.name;
        }
        EXPECT_EQ(shown, k.shown) << k.name;
        // A miss shows nothing, so there is no first text to compare with.
        if (!k.shown.empty()) {
            // The number on screen must equal the hit points really lost: 15 for the AI's swing
            // and 20 for the sabre.
            EXPECT_EQ(std::to_string(hpBefore - Property(target)->currentHp), k.shown[0]) << k.name;
        }
        // Both leave the scene, as a role left standing near the origin could be struck by the
        // next swing and add a text of its own.
        swinger->SetActive(false);
        target->SetActive(false);
    }
}
