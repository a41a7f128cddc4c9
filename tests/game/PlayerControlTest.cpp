// The player's control: keys and stick into one direction, both fire layouts, the repair and heal
// requests, and switching input off and on.
#include <cmath>

#include "ControlTestFixture.h"
#include "Role/Control/TestJoystick.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vector2;

// Checks how PlayerControl turns keys, stick and press flags into state on the role's controller.
// The first test calls the direction function alone; the others spawn a player, start its control
// and run frames, because held input shows up in movingDir and the two attack flags only after a
// frame. Repair and heal requests are asked of the shared world object, whose isCan flags set the
// answer and whose counters show how often it was asked. Refusals that tell the player something
// end up in the raid's tips.
TEST(PlayerControlDirection, KeysAndStickAreSummedThenNormalised) {
    struct Case {
        bool w, s, d, a;
        Vector2 stick;
        Vector2 expected;
    };
    // About 0.7071: the diagonal (1, 1) has length 1.4142, and dividing by it leaves this in both
    // parts.
    const float h = std::sqrt(0.5f);
    // Opposed keys don't cancel each other, but a key and the stick do: D gives 1, the stick -1,
    // and the zero sum must stay zero instead of being divided by its length.
    const Case cases[] = {
        {false, false, true, true, {}, {1.0f, 0.0f}},               // D wins over A
        {true, true, false, false, {}, {0.0f, 1.0f}},               // W wins over S
        {true, false, true, false, {}, {h, h}},                     // diagonal
        {false, false, true, false, {-1.0f, 0.0f}, {0.0f, 0.0f}},   // cancel out
        {false, false, false, false, {0.05f, 0.0f}, {1.0f, 0.0f}},  // any deflection is full speed
        {false, false, false, false, {0.0f, -0.3f}, {0.0f, -1.0f}},
        {false, false, false, false, {}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vector2 dir = PlayerControl::MovingDirection(c.w, c.s, c.d, c.a, c.stick);
        EXPECT_NEAR(dir.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(dir.y, c.expected.y, 1e-4f);
    }
}

class PlayerControlTest : public ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        player = SpawnPlayer({0.0f, 0.0f, 0.0f});
        Kind(player)->UseWeapon(Gun());
        control = Control(player);
        // Control is started last, once the player has its weapon, so every test begins with input
        // switched on.
        control->StartPlayerRoleControl();
    }
    engine::GameObject* player = nullptr;
    PlayerControl* control = nullptr;
};

TEST_F(PlayerControlTest, HeldKeysAndTheStickMoveTheRoleAndStopLeavesItStill) {
    auto stick = std::make_shared<TestJoystick>();
    // The test keeps its own share of the stick and moves it later through this pointer, without
    // handing it over again.
    control->joystick = stick;
    Hold("W");
    Hold("D");
    Frames(3);
    Vector2 dir = Controller(player)->locomotion.movingDir;
    EXPECT_NEAR(dir.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(dir.y, std::sqrt(0.5f), 1e-4f);
    Hold("W", false);
    // D is still held, so its 1 and the stick's -1 add up to exactly zero.
    stick->horizontal = -1.0f;
    Frames(2);
    EXPECT_EQ(Controller(player)->locomotion.movingDir, (Vector2{0.0f, 0.0f}));
    // With D released the stick is alone, and its -0.2 counts as full speed to the left.
    stick->horizontal = -0.2f;
    Hold("D", false);
    Frames(2);
    EXPECT_EQ(Controller(player)->locomotion.movingDir, (Vector2{-1.0f, 0.0f}));
    EXPECT_LT(player->transform()->position().x, 0.5f);

    Hold("J");
    Frames(2);
    EXPECT_TRUE(Controller(player)->weaponHandling.isInputAttackLeft);
    // Stopping clears the direction and the attack flag within the call; no frame runs before the
    // two checks.
    control->StopPlayerRoleControl();
    EXPECT_EQ(Controller(player)->locomotion.movingDir, (Vector2{0.0f, 0.0f}));
    EXPECT_FALSE(Controller(player)->weaponHandling.isInputAttackLeft);
    engine::Vector3 before = player->transform()->position();
    // J has been held since before the stop, so this half second shows that neither a new nor a
    // still held key gets through.
    Hold("A");
    stick->horizontal = 1.0f;
    Seconds(0.5f);
    EXPECT_EQ(player->transform()->position(), before);
    EXPECT_FALSE(Controller(player)->weaponHandling.isInputAttackLeft ||
                 Controller(player)->weaponHandling.isInputAttackRight);

    control->StartPlayerRoleControl();
    // Only the stick, still at 1, is left to give a direction after the restart.
    Hold("A", false);
    Frames(2);
    EXPECT_EQ(Controller(player)->locomotion.movingDir, (Vector2{1.0f, 0.0f}));
}

TEST_F(PlayerControlTest, TwoButtonLayoutFiresEachSideAndBothAtOnce) {
    Hold("J");
    Hold("K");
    Frames(2);
    EXPECT_TRUE(Controller(player)->weaponHandling.isInputAttackLeft);
    EXPECT_TRUE(Controller(player)->weaponHandling.isInputAttackRight);
    Hold("J", false);
    Hold("K", false);
    // The flag is a second way to fire beside the K key: both keys are up here and the right side
    // still fires.
    control->isPressAttackRight = true;
    Frames(2);
    EXPECT_FALSE(Controller(player)->weaponHandling.isInputAttackLeft);
    EXPECT_TRUE(Controller(player)->weaponHandling.isInputAttackRight);
}

TEST_F(PlayerControlTest, OneButtonLayoutFiresTowardTheNearestEnemyOrElseTheWayItGoes) {
    control->attackControlType = AttackControlType::oneBtn;
    RoleController* c = Controller(player);
    // Reads both flags anew at each call, as left and right in that order.
    auto fired = [&] {
        return std::pair{c->weaponHandling.isInputAttackLeft, c->weaponHandling.isInputAttackRight};
    };

    // No enemy, standing: toward the facing.
    c->TurnLeftOrRight(true);
    // This flag stays set through the next case too, where the left button fires right because the
    // role moves right.
    control->isPressAttackLeft = true;
    Frames(2);
    EXPECT_EQ(fired(), (std::pair{true, false}));
    // No enemy, moving right: to the right, whichever button.
    Hold("D");
    Frames(2);
    EXPECT_EQ(fired(), (std::pair{false, true}));
    Hold("D", false);
    control->isPressAttackLeft = false;
    Frames(2);
    EXPECT_EQ(fired(), (std::pair{false, false}));

    // The nearest enemy decides: far right, near left.
    engine::GameObject* far = Spawn("Prefabs/Enemy/基敌人", {6.0f, 0.0f, 0.0f});
    engine::GameObject* near = Spawn("Prefabs/Enemy/基敌人", {-2.0f, 1.0f, 0.0f});
    // The far enemy comes first in the list, so taking the first entry would answer right. By
    // distance it is about 6 against 2.2, and the left one wins even though K is the right button.
    world->enemyList = {engine::Ref<engine::GameObject>(far), engine::Ref<engine::GameObject>(near)};
    Hold("K");
    Frames(2);
    EXPECT_EQ(fired(), (std::pair{true, false}));
    // At the player's exact x: right.
    near->transform()->SetPosition({player->transform()->position().x, 2.0f, 0.0f});
    // With no horizontal difference there is no side to choose, and right is the rule.
    Frames(1);
    EXPECT_EQ(fired(), (std::pair{false, true}));
}

TEST_F(PlayerControlTest, RepairAsksOnlyWithMissingArmourAndTipsWhenItCannot) {
    RoleProperty* p = Property(player);
    // Full armour ends the request before the world is asked, so holding the key gives neither a
    // check nor a tip.
    p->maxArmor = p->currentArmor = 50;
    world->isCanRepair = false;
    Hold("1");
    Frames(3);
    EXPECT_EQ(world->repairChecks, 0);
    EXPECT_TRUE(raid->tips.empty());

    p->currentArmor = 20;
    Frames(2);
    // The key is still held over two frames and may ask more than once, hence a lower bound and
    // not an exact count.
    EXPECT_GE(world->repairChecks, 1);
    ASSERT_FALSE(raid->tips.empty());
    EXPECT_EQ(raid->tips.back(), "护甲维修量不足");
    EXPECT_FALSE(Controller(player)->timedActions.isRepairing);

    Hold("1", false);
    world->isCanRepair = true;
    raid->tips.clear();
    // Lets the released key take effect, so the direct call below is the only request.
    Frames(1);
    control->TryRepairArmor();
    EXPECT_TRUE(Controller(player)->timedActions.isRepairing);
    EXPECT_TRUE(raid->tips.empty());
}

TEST_F(PlayerControlTest, HealAsksTheGameControllerFirst) {
    Property(player)->currentHp = 40;
    world->isCanRecover = false;
    control->TryRecover();
    // A direct call asks exactly once, and a refusal must leave the role's healing unstarted.
    EXPECT_EQ(world->recoverChecks, 1);
    EXPECT_FALSE(Controller(player)->timedActions.isRecovering);
    world->isCanRecover = true;
    Hold("2");
    Frames(2);
    EXPECT_TRUE(Controller(player)->timedActions.isRecovering);
}
