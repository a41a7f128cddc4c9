// The role controller driven through frames of a running application: movement, facing, crouch,
// roll, aim and auto-aim, the cancel and guard tables, firing, reload, melee.
#include <cmath>
#include <string_view>

#include "Role/ISectorMesh.h"
#include "RoleWorldFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "scene/BulletStandIn.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class RoleControllerTest : public RoleWorldFixture {};

// One row of inputs for the speed formula. kind is written to moveSpeedInfluence, and isDowned is
// turned into hit points of 0, as the controller reads the state from there.
struct SpeedCase {
    float basic, fitness, buff, kind;
    bool isAttacking, isDowned, isPainRelief;
    float expected;
};

}  // namespace

TEST_F(RoleControllerTest, MoveSpeedFromItsFactorsNeverBelowZero) {
    const SpeedCase cases[] = {
        {2.0f, 0.0f, 0.0f, 0.0f, false, false, false, 2.0f},
        {2.0f, 0.5f, 0.0f, 0.0f, false, false, false, 3.0f},
        {2.0f, 0.0f, -0.5f, 0.0f, false, false, false, 1.0f},
        {2.0f, 0.0f, -0.5f, 0.0f, false, false, true, 2.0f},  // pain relief: buffs count 0
        {2.0f, 0.0f, 0.0f, 0.2f, true, false, false, 1.4f},   // 1 + 0.2 - 0.5
        {2.0f, 0.0f, 0.0f, 0.0f, false, true, false, 1.0f},   // downed crawls at half
        {2.0f, 0.0f, 0.0f, -0.8f, true, false, false, 0.0f},  // never below 0
    };
    RoleController* c = Controller(Spawn("Prefabs/Enemy/基敌人"));
    RoleProperty* p = c->roleProperty;
    for (const SpeedCase& s : cases) {
        c->locomotion.basicSpeed = s.basic;
        c->locomotion.fitnessAreaBasicMoveSpeedInfluence = s.fitness;
        // Adds to what is already stored under this name, which is why the loop takes the same
        // amount off again at its end. Without that, the buffs of earlier rows would pile up.
        p->AddPropertyValue("基础移速", s.buff);
        p->isRelievePain = s.isPainRelief;
        c->locomotion.moveSpeedInfluence = s.kind;
        c->weaponHandling.isAttacking = s.isAttacking;
        p->currentHp = s.isDowned ? 0 : 100;
        // The kind's influence and the attacking penalty are summed before they scale the base: 2
        // x (1 + 0.2 - 0.5) = 1.4. In the last row the sum is 1 - 0.8 - 0.5 = -0.3, which would
        // move the role backwards, so the result is held at 0.
        EXPECT_NEAR(c->RealMoveSpeed(), s.expected, 1e-4f) << s.basic << " " << s.kind << " " << s.buff;
        p->AddPropertyValue("基础移速", -s.buff);
    }
    c->weaponHandling.isAttacking = false;
    p->currentHp = 100;
    // The last row has left an influence of -0.8 behind. The roll's speed of 10 comes out
    // regardless, so it does not depend on these factors.
    c->locomotion.isRolling = true;
    EXPECT_FLOAT_EQ(c->RealMoveSpeed(), 10.0f);
}

// The standing extra counts only while the role is not moving: 20 + 5 = 25 at rest, 20 on the
// move. Crouching narrows the cone, and 3 degrees is the floor, which the last row shows with a
// base of 0.
TEST_F(RoleControllerTest, ScatterAddsBuffAndStandingExtrasAndCrouchCutDownToThreeDegrees) {
    RoleController* c = Controller(Spawn("Prefabs/Enemy/基敌人"));
    RoleProperty* p = c->roleProperty;
    struct Case {
        float base, standingExtra;
        bool isMoving, isSquatting;
        float expected;
    } cases[] = {{20, 5, false, false, 25},
                 {20, 5, true, false, 20},
                 {20, 5, false, true, 15},
                 {8, 0, true, true, 3},
                 {0, 0, true, false, 3}};
    for (const Case& k : cases) {
        p->scatteringAngle = k.base;
        p->standingExtraScatteringAngle = k.standingExtra;
        c->locomotion.isMoving = k.isMoving;
        c->locomotion.isSquatting = k.isSquatting;
        EXPECT_FLOAT_EQ(c->RealScatteringAngle(), k.expected);
    }
}

// Walking normally turns the figure, but a held facing wins over the direction of movement. The
// animator learns of the difference through IsSameForward and can show a backward walk.
TEST_F(RoleControllerTest, MovingSetsPositionTurnsTheFigureAndWalksBackwardsUnderAHeldFacing) {
    engine::GameObject* role = Spawn("Prefabs/Enemy/基敌人");
    RoleController* c = Controller(role);
    c->locomotion.basicSpeed = 2.0f;
    c->locomotion.movingDir = {-1.0f, 0.0f};
    c->PhysicsStep(0.02f);
    // 2.0 units a second over 0.02 s, to the left.
    EXPECT_NEAR(role->transform()->position().x, -0.04f, 1e-5f);
    EXPECT_TRUE(c->locomotion.currentForwardLeft);
    // Facing left is done by mirroring. The range indicator must be flipped with the skeleton, or
    // it would point behind the role.
    EXPECT_FLOAT_EQ(c->skeletonRenderer->GetSkeleton()->scaleX, -1.0f);
    EXPECT_FLOAT_EQ(c->locomotion.attackRangeIndicator->transform()->localScale().x, -1.0f);
    EXPECT_TRUE(c->animator->GetBool("IsSameForward"));

    c->locomotion.isFixedForward = true;
    c->locomotion.movingDir = {1.0f, 0.0f};
    c->PhysicsStep(0.02f);
    EXPECT_TRUE(c->locomotion.currentForwardLeft);
    EXPECT_FALSE(c->animator->GetBool("IsSameForward"));
    EXPECT_TRUE(c->animator->GetBool("IsMoving"));
}

TEST_F(RoleControllerTest, CrouchLowersTheColliderAndMovingEndsIt) {
    RoleController* c = Controller(Spawn("Prefabs/Enemy/基敌人"));
    auto* collider = c->gameObject()->GetComponent<engine::Collider2D>();
    // There is a single collider, so the height read below belongs to the shape that crouching
    // changes.
    ASSERT_EQ(c->gameObject()->GetComponents<engine::Collider2D>().size(), 1u);
    c->Squat();
    EXPECT_FLOAT_EQ(collider->size.y, 0.378f);
    c->locomotion.movingDir = {0.0f, 1.0f};
    // Movement ends the crouch within this step and puts the standing height of 0.54 back.
    c->PhysicsStep(0.02f);
    EXPECT_FALSE(c->locomotion.isSquatting);
    EXPECT_FLOAT_EQ(collider->size.y, 0.54f);
}

TEST_F(RoleControllerTest, RollLastsHalfASecondThenCoolsDownFiveSeconds) {
    RoleController* c = Controller(Spawn("Prefabs/Enemy/基敌人"));
    c->Roll();
    EXPECT_FALSE(c->locomotion.isRolling) << "refused within 0.2 s of creation";
    Seconds(0.3f);
    c->Roll();
    ASSERT_TRUE(c->locomotion.isRolling);
    // Checks just before and just after the half second: 0.45 s is still rolling, 0.55 s is not.
    Seconds(0.45f);
    EXPECT_TRUE(c->locomotion.isRolling);
    Seconds(0.1f);
    EXPECT_FALSE(c->locomotion.isRolling);
    // The cooldown begins when the roll ends, not when it starts. About 0.05 s of it has gone by
    // now, hence the tolerance.
    EXPECT_NEAR(c->locomotion.rollCooldownTimer, 5.0f, 0.1f);
    c->Roll();
    EXPECT_FALSE(c->locomotion.isRolling) << "cooldown";
    Seconds(5.05f);
    c->Roll();
    EXPECT_TRUE(c->locomotion.isRolling);

    // Downed during a roll: the roll ends at once with the collider on and a full cooldown.
    c->Dead();
    EXPECT_FALSE(c->locomotion.isRolling);
    EXPECT_FALSE(c->animator->GetBool("IsRolling"));
    EXPECT_FLOAT_EQ(c->locomotion.rollCooldownTimer, 5.0f);
    // ResetStatus clears the cooldown, so a role that is reset may roll again without the wait.
    c->ResetStatus();
    EXPECT_FLOAT_EQ(c->locomotion.rollCooldownTimer, 0.0f);
}

// The cooldown counts from the start of the aim, so the 3 s of aiming are part of the 10 s and
// about 7 s remain after it ends.
TEST_F(RoleControllerTest, ManualAimRunsThreeSecondsAndCoolsDownTenFromItsStart) {
    RoleController* c = Controller(Spawn("Prefabs/Enemy/基敌人"));
    c->StartAimingOrStopAiming();
    ASSERT_TRUE(c->locomotion.isAiming);
    c->locomotion.movingDir = {1.0f, 0.0f};
    c->PhysicsStep(0.02f);
    EXPECT_TRUE(c->locomotion.isAiming) << "aiming clears the moving direction, so moving never cancels it";
    Seconds(2.9f);
    EXPECT_TRUE(c->locomotion.isAiming);
    Seconds(0.2f);
    EXPECT_FALSE(c->locomotion.isAiming);
    c->StartAimingOrStopAiming();
    EXPECT_FALSE(c->locomotion.isAiming) << "cooldown";
    // 2.9 + 0.2 + 7.0 is 10.1 s from the start. Counted from the end of the aim it would be only
    // about 7 s, and the next start would be refused.
    Seconds(7.0f);
    c->StartAiming();
    EXPECT_TRUE(c->locomotion.isAiming);
    // The same call that started the aim stops it when one is running.
    c->StartAimingOrStopAiming();
    EXPECT_FALSE(c->locomotion.isAiming);
}

// The turn is measured from the direction the role faces, so it is mirrored when facing left: an
// enemy at 170 degrees by atan2 is 10 degrees off and gives -10. With nobody inside the cone the
// turn is 0. Distance decides only between roles that lie inside it.
TEST_F(RoleControllerTest, AutoAimTakesTheNearestRoleInsideTheConeAhead) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    struct Case {
        bool isLeft;
        std::vector<Vector3> enemies;
        float expected;
    } cases[] = {
        {false, {{0, 3, 0}}, 0.0f},                                        // straight above: 90 degrees off
        {false, {{5, -5 * std::tan(20 * 3.14159265f / 180), 0}}, -20.0f},  // 20 degrees below
        {true, {{-5, 5 * std::tan(10 * 3.14159265f / 180), 0}}, -10.0f},   // atan2 170 facing left
        {false, {{-3, 0, 0}}, 0.0f},                                       // behind
        // The nearer one is 30 degrees off, the farther one 10: the farther one is taken.
        {false,
         {{2, 2 * std::tan(30 * 3.14159265f / 180), 0}, {6, 6 * std::tan(10 * 3.14159265f / 180), 0}},
         10.0f},
    };
    std::vector<engine::GameObject*> spawned;
    for (const Case& k : cases) {
        // Enemies of the previous row would still be candidates, and a nearer one would spoil the
        // expected turn.
        for (auto* e : spawned) e->SetActive(false);
        spawned.clear();
        for (Vector3 at : k.enemies) spawned.push_back(Spawn("Prefabs/Enemy/基敌人", at));
        c->TurnLeftOrRight(k.isLeft);
        EXPECT_NEAR(c->ChooseAimTurn(), k.expected, 0.01f);
    }
    // Started twice on purpose: the second call must not leave another loop running that the
    // single stop below would miss.
    c->StartAutoAiming();
    c->StartAutoAiming();
    Frames(3);
    // The enemies of the last row are still in place, so the running auto-aim settles on the same
    // 10 degrees as the direct call.
    EXPECT_NEAR(c->locomotion.setcorRotZ, 10.0f, 0.01f);
    c->StopAutoAiming();
    EXPECT_FALSE(c->locomotion.isAutoAiming);
    EXPECT_FLOAT_EQ(c->locomotion.setcorRotZ, 0.0f);
    // A loop that survived the stop would write the angle again within these frames.
    Frames(3);
    EXPECT_FLOAT_EQ(c->locomotion.setcorRotZ, 0.0f) << "one stop ends every auto-aim";
}

// Each new action cancels a particular set of running ones. The rows bring reload, repair and heal
// into the running state together, start one more action and look at which of the three are left.
TEST_F(RoleControllerTest, InterruptedStopsOnlyTheListedRunningActions) {
    RoleController* c = Controller(Spawn("Prefabs/Enemy/基敌人"));
    Kind(c->gameObject())->UseWeapon(Gun());
    struct Case {
        const char* name;
        void (*start)(RoleController*);
        bool recover, repair, reload;  // still running afterwards
    } cases[] = {
        {"StartRecover cancels reload and repair", [](RoleController* r) { r->StartRecover(); }, true, false,
         false},
        {"StartAiming cancels heal and repair", [](RoleController* r) { r->StartAiming(); }, false, false,
         true},
        {"StartDizzy cancels all three", [](RoleController* r) { r->StartDizzy(1.0f); }, false, false, false},
        {"StartLoadBullet again changes nothing", [](RoleController* r) { r->StartLoadBullet(); }, true, true,
         true},
    };
    for (const Case& k : cases) {
        c->ResetStatus();
        // Without this, a cooldown from an earlier aim could refuse StartAiming, and nothing would
        // be cancelled.
        c->locomotion.aimingCoolDownTimer = 0.0f;
        // A reload is refused with a full clip, so the clip is emptied first.
        c->roleProperty->bulletCount = 0;
        c->StartLoadBullet();
        c->timedActions.isRepairing = true;  // set by hand: repair and heal cancel each other
        c->timedActions.isRecovering =
            std::string_view(k.name).substr(0, 12) != "StartRecover";  // refused while healing
        k.start(c);
        EXPECT_EQ(c->timedActions.isRecovering, k.recover) << k.name;
        EXPECT_EQ(c->timedActions.isRepairing, k.repair) << k.name;
        EXPECT_EQ(c->weaponHandling.isLoadingBullet, k.reload) << k.name;
        // A stun or an aim left running would carry over into the next row and block or cancel its
        // actions.
        c->StopDizzy();
        c->StopAiming();
    }
}

TEST_F(RoleControllerTest, GuardsRefuseStartsWhileStunnedDownedOrRolling) {
    RoleController* c = Controller(Spawn("Prefabs/Enemy/基敌人"));
    Kind(c->gameObject())->UseWeapon(Gun());
    c->StartDizzy(2.0f);
    // With an empty clip the stun is the only reason left to refuse the reload.
    c->roleProperty->bulletCount = 0;
    c->StartLoadBullet();
    c->StartRecover();
    c->StartRepair();
    c->StartCloseAttack();
    EXPECT_FALSE(c->weaponHandling.isLoadingBullet || c->timedActions.isRecovering ||
                 c->timedActions.isRepairing || c->weaponHandling.isCloseAttacking);
    c->StopDizzy();
    // Set by hand so that the roll does not run out. The two starts that follow show that the
    // guards differ: a reload is let through, a heal is not.
    c->locomotion.isRolling = true;
    c->StartLoadBullet();
    EXPECT_TRUE(c->weaponHandling.isLoadingBullet) << "a reload ordered directly may start during a roll";
    c->StartRecover();
    EXPECT_FALSE(c->timedActions.isRecovering);
}

// The second stun starts at 1 s and must run its full 2 s, to 3 s. The first one would end at 2 s
// and must not clear the flag for both. The checks are at 2.9 s and 3.05 s.
TEST_F(RoleControllerTest, TwoStunsOneSecondApartLastUntilTwoSecondsAfterTheSecond) {
    RoleController* c = Controller(Spawn("Prefabs/Enemy/基敌人"));
    c->StartDizzy(2.0f);
    Seconds(1.0f);
    c->StartDizzy(2.0f);
    Seconds(1.9f);
    EXPECT_TRUE(c->timedActions.isDizzied);
    Seconds(0.15f);
    EXPECT_FALSE(c->timedActions.isDizzied);
    EXPECT_FALSE(c->animator->GetBool("IsDizzied"));
}

// The interval is 60 / rate, capped at 1 s: 600 gives 0.1 s and 20 shots in two seconds. A rate of
// 30 would give 2 s, but the cap makes it fire like 60, twice.
TEST_F(RoleControllerTest, ShotIntervalFollowsTheAttackRateButNeverSlowerThanOnePerSecond) {
    struct Case {
        float rate;
        int shotsInTwoSeconds;
    } cases[] = {{600.0f, 20}, {300.0f, 10}, {30.0f, 2}, {60.0f, 2}};
    for (const Case& k : cases) {
        engine::GameObject* player = SpawnPlayer();
        RoleController* c = Controller(player);
        // The large clip keeps a reload from interrupting the count.
        Kind(player)->UseWeapon(Gun(k.rate, 1000));
        raid->shotCount = 0;
        c->weaponHandling.isInputAttackRight = true;
        Seconds(2.0f);
        c->weaponHandling.isInputAttackRight = false;
        Frames(2);
        // One shot either way is allowed, as the two seconds need not end exactly on a shot.
        EXPECT_NEAR(raid->shotCount, k.shotsInTwoSeconds, 1) << k.rate;
        EXPECT_EQ(c->roleProperty->bulletCount, c->roleProperty->clipCapacity - raid->shotCount);
        EXPECT_FALSE(c->weaponHandling.isAttacking);
        player->SetActive(false);
    }
}

// The result is attack / pellets / 0.75, rounded up: 100 / 5 / 0.75 = 26.67 becomes 27, and 1 /
// 0.75 = 1.33 becomes 2. A pellet count of 0 is treated as 1, so 15 gives 20 instead of a division
// by zero.
TEST_F(RoleControllerTest, PelletDamageRoundsUpAfterDividingByThreeQuarters) {
    struct Case {
        int attack, pellets, expected;
    } cases[] = {{30, 1, 40}, {100, 5, 27}, {0, 3, 0}, {15, 0, 20}, {1, 1, 2}};
    for (const Case& k : cases) EXPECT_EQ(RoleController::PelletDamage(k.attack, k.pellets), k.expected);
}

// The rates are laid end to end: below 0.3 is the head, from there to below 0.3 + 0.2 = 0.5 the
// limbs, and the rest the torso. A draw exactly on a border belongs to the next part.
TEST_F(RoleControllerTest, BodyPartRollSplitsHeadLimbsTorso) {
    struct Case {
        float r;
        HumanBodyPart expected;
    } cases[] = {{0.29f, HumanBodyPart::头部},
                 {0.3f, HumanBodyPart::四肢},
                 {0.49f, HumanBodyPart::四肢},
                 {0.5f, HumanBodyPart::躯干},
                 {1.0f, HumanBodyPart::躯干}};
    for (const Case& k : cases) EXPECT_EQ(RoleController::RollBodyPart(k.r, 0.3f, 0.2f), k.expected) << k.r;
}

TEST_F(RoleControllerTest, AShotgunShotSpendsOneBulletAndSendsEachPelletWithItsOwnRolls) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    WeaponPropertyData shotgun = Gun(60.0f, 6);
    shotgun.bodyAttack = 100;
    shotgun.headShotRate = 0.3f;
    shotgun.limbsHitRate = 0.2f;
    Kind(player)->UseWeapon(shotgun);
    // Set after UseWeapon so that equipping the weapon cannot replace the five pellets.
    c->roleProperty->bulletPelletCount = 5;
    engine::ScopedRandom random;
    // Per pellet: the scatter draw, then the body-part draw.
    const float bodyDraws[] = {0.29f, 0.3f, 0.5f, 0.0f, 0.9f};
    // The draws are used up in order, two per pellet. If a pellet took more or fewer, the later
    // ones would get the wrong values and the list of parts would not match.
    for (float r : bodyDraws) {
        random->PushUnit(0.5f);
        random->PushUnit(r);
    }
    c->weaponHandling.isInputAttackRight = true;
    // At 60 shots a minute the next shot is a second away, so three frames can hold only one.
    Frames(3);
    c->weaponHandling.isInputAttackRight = false;
    EXPECT_EQ(c->roleProperty->bulletCount, c->roleProperty->clipCapacity - 1);
    std::vector<HumanBodyPart> parts;
    for (BulletStandIn* b : app->GetScene().FindObjectsOfType<BulletStandIn>()) {
        // 100 split over five pellets, as PelletDamage works it out.
        EXPECT_EQ(b->lastShot.bodyAttack, 27);
        EXPECT_NEAR(b->lastShot.direction.x, 1.0f, 1e-4f);  // draw 0.5: no scatter
        parts.push_back(b->lastShot.bodyPart);
    }
    ASSERT_EQ(parts.size(), 5u);
    std::vector<HumanBodyPart> expected{HumanBodyPart::头部, HumanBodyPart::四肢, HumanBodyPart::躯干,
                                        HumanBodyPart::头部, HumanBodyPart::躯干};
    // The order in which the scene returns the bullets is not part of the check, so both lists are
    // sorted before they are compared.
    std::sort(parts.begin(), parts.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(parts, expected);
}

TEST_F(RoleControllerTest, LastBulletFiresThenTheHeldInputReloads) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    Kind(player)->UseWeapon(Gun(600.0f, 5, 1.0f));
    c->roleProperty->bulletCount = 1;
    c->weaponHandling.isInputAttackRight = true;
    // Long enough to fire the last bullet and for the input, still held, to meet an empty clip and
    // start the reload.
    Frames(4);
    // Released before the reload ends. Otherwise the refilled clip would be fired from at once and
    // would not be full at the check below.
    c->weaponHandling.isInputAttackRight = false;
    EXPECT_EQ(raid->shotCount, 1);
    EXPECT_TRUE(c->weaponHandling.isLoadingBullet);
    Seconds(0.9f);
    EXPECT_TRUE(c->weaponHandling.isLoadingBullet);
    Seconds(0.15f);
    EXPECT_FALSE(c->weaponHandling.isLoadingBullet);
    EXPECT_EQ(c->roleProperty->bulletCount, c->roleProperty->clipCapacity);
    EXPECT_FLOAT_EQ(c->roleProperty->residueLoadBulletTime, 0.0f);
}

TEST_F(RoleControllerTest, AReloadOfNoTimeFillsTheClipAtOnce) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    // The third argument is the reload time, here 0. The clip is empty when the input begins, so a
    // shot can come only after a reload that has filled it.
    Kind(player)->UseWeapon(Gun(600.0f, 5, 0.0f));
    c->roleProperty->bulletCount = 0;
    c->weaponHandling.isInputAttackRight = true;
    Frames(6);
    EXPECT_GT(raid->shotCount, 0) << "as written the clip stayed empty and the role never fired again";
}

TEST_F(RoleControllerTest, StartLoadBulletIsRefusedWithAFullClipOrAMeleeWeapon) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    Kind(player)->UseWeapon(Gun());
    // Equipping a gun fills its clip, so there is nothing to reload yet.
    c->StartLoadBullet();
    EXPECT_FALSE(c->weaponHandling.isLoadingBullet);
    Kind(player)->UseWeapon(Sabre());
    c->StartLoadBullet();
    EXPECT_FALSE(c->weaponHandling.isLoadingBullet);
}

// With both inputs held, the side already faced wins, which keeps the figure from flipping back
// and forth. Once only the other side is held, the role turns and goes on firing. Letting go of
// both ends the attack and gives up the held facing.
TEST_F(RoleControllerTest, BothInputsKeepTheCurrentSideAndLeftAloneTurnsAndRestarts) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    Kind(player)->UseWeapon(Gun(600.0f, 1000));
    c->weaponHandling.isInputAttackRight = true;
    Frames(2);
    c->weaponHandling.isInputAttackLeft = true;
    Frames(2);
    EXPECT_FALSE(c->locomotion.currentForwardLeft);
    c->weaponHandling.isInputAttackRight = false;
    Frames(2);
    EXPECT_TRUE(c->locomotion.currentForwardLeft);
    EXPECT_TRUE(c->weaponHandling.isAttacking);
    c->weaponHandling.isInputAttackLeft = false;
    Frames(2);
    EXPECT_FALSE(c->weaponHandling.isAttacking);
    EXPECT_FALSE(c->locomotion.isFixedForward);
}

// A weapon may name a clip that the rig lacks. The length then reads as 0, and neither the
// playback speed nor the end of the attack may depend on having a real length.
TEST_F(RoleControllerTest, AMissingAttackClipReadsAsLengthZeroAndTheShotStillFiresAndEnds) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    WeaponPropertyData gun = Gun(600.0f, 2);
    gun.attackAnimationName = "attack_missing";
    Kind(player)->UseWeapon(gun);
    EXPECT_FLOAT_EQ(c->PlaceholderClipLength("AttackEmpty"), 0.0f);
    c->roleProperty->bulletCount = 2;
    c->weaponHandling.isInputAttackRight = true;
    Frames(20);
    c->weaponHandling.isInputAttackRight = false;
    Frames(2);
    EXPECT_EQ(raid->shotCount, 2);
    EXPECT_FLOAT_EQ(c->animator->speed, 1.0f);

    // A melee swing without its clip gets no event, so it ends by itself.
    Kind(player)->UseWeapon(Sabre());
    // Set after UseWeapon, which would put the sabre's own clip back into the placeholder.
    c->animationBinding.overrideController->Set("AttackEmpty", nullptr);
    c->AttackRightForward();
    Frames(3);
    EXPECT_FALSE(c->weaponHandling.isAttacking);
    EXPECT_FALSE(c->locomotion.isFixedForward);
}

TEST_F(RoleControllerTest, SabreSwingHitsOpposingRolesInItsCircleAhead) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    Kind(player)->UseWeapon(Sabre());
    // Range 10 points is 2.88 units: a circle of 1.44 around the point 1.44 ahead.
    engine::GameObject* inside = Spawn("Prefabs/Enemy/基敌人", {2.8f, 0.0f, 0.0f});
    engine::GameObject* outside = Spawn("Prefabs/Enemy/基敌人", {3.0f, 0.0f, 0.0f});
    engine::GameObject* behind = Spawn("Prefabs/Enemy/基敌人", {-1.0f, 0.0f, 0.0f});
    c->TurnLeftOrRight(false);
    c->OneShotComplete();
    EXPECT_EQ(Property(inside)->currentHp, 80);
    EXPECT_EQ(Property(outside)->currentHp, 100);
    EXPECT_EQ(Property(behind)->currentHp, 100);
}

// An AI role keeps its gun equipped during a close attack, so the swing must use the melee range
// and clip for its duration and then go back to those of the gun.
TEST_F(RoleControllerTest, AIMeleeReachesWithTheMeleeRangeNotTheGunRange) {
    engine::GameObject* enemy = Spawn("Prefabs/Enemy/基敌人");
    RoleController* c = Controller(enemy);
    Kind(enemy)->UseWeapon(Gun());  // range 20 points: a 2.88 circle as written
    engine::GameObject* player = SpawnPlayer({2.5f, 0.0f, 0.0f});
    // Melee reach is 2 x 1.152 = 2.304 units, which puts 2.2 inside and 2.5 outside. The gun's
    // range of 20 points, 5.76 units, would cover both.
    engine::GameObject* near = Spawn("Prefabs/Role/Teammate", {2.2f, 0.0f, 0.0f});
    c->TurnLeftOrRight(false);
    c->StartCloseAttack();
    ASSERT_TRUE(c->weaponHandling.isCloseAttacking);
    EXPECT_EQ(c->animationBinding.overrideController->GetClip("AttackEmpty")->name, "attack_3");
    c->OneShotComplete();
    EXPECT_EQ(Property(player)->currentHp, 100) << "2.5 units away is beyond 2 x 1.152";
    EXPECT_EQ(Property(near)->currentHp, 85);
    EXPECT_FALSE(c->weaponHandling.isCloseAttacking);
    // The gun's clip is back once the hit is resolved, so the next shot does not play the swing.
    EXPECT_EQ(c->animationBinding.overrideController->GetClip("AttackEmpty")->name, "attack_1");
}

// The argument is the direction in which the attack travels, not where it comes from. Facing left,
// an attack moving right is met head-on. A purely vertical one has no side and does not count as
// frontal.
TEST_F(RoleControllerTest, FrontalAttackComesAtTheFacedSide) {
    RoleController* c = Controller(Spawn("Prefabs/Enemy/基敌人"));
    c->TurnLeftOrRight(true);
    EXPECT_TRUE(c->IsHitedByFrontalAttack({1, 0, 0}));
    EXPECT_FALSE(c->IsHitedByFrontalAttack({-1, 0, 0}));
    c->TurnLeftOrRight(false);
    EXPECT_TRUE(c->IsHitedByFrontalAttack({-1, 0, 0}));
    EXPECT_FALSE(c->IsHitedByFrontalAttack({0, 1, 0}));
}

TEST_F(RoleControllerTest, SectorFollowsWeaponRangeAndMovement) {
    engine::GameObject* player = SpawnPlayer();
    RoleController* c = Controller(player);
    WeaponPropertyData gun = Gun();
    gun.standingExtraAttackRange = 5.0f;
    Kind(player)->UseWeapon(gun);
    // The sector is reached as the first component of the indicator's first child, so the order in
    // which the indicator is built matters here. A mismatch gives null and stops the test at the
    // assertion.
    auto* sector = dynamic_cast<ISectorMesh*>(c->locomotion.attackRangeIndicator->transform()
                                                  ->Children()
                                                  .front()
                                                  ->gameObject()
                                                  ->Components()
                                                  .front()
                                                  .get());
    ASSERT_NE(sector, nullptr);
    // A range point is 0.288 units, so 20 points are 5.76. The standing extra is not yet in the
    // radius right after equipping.
    EXPECT_NEAR(sector->radius, 20.0f * 0.288f, 1e-4f);
    c->locomotion.movingDir = {1, 0};
    c->PhysicsStep(0.02f);
    c->locomotion.movingDir = {};
    // The change from moving to standing brings the extra in: (20 + 5) x 0.288 = 7.2. The step
    // before it is needed to have a movement that can end.
    c->PhysicsStep(0.02f);
    EXPECT_NEAR(sector->radius, 25.0f * 0.288f, 1e-4f) << "standing adds the extra range";
}
