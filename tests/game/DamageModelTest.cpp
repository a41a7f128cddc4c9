// The damage rules of one hit: armour levels, body parts, frontal immunity, explosives, fire and
// bleeding, downed and dead roles, the training dummy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoleTestFixture.h"
#include "engine/core/Random.h"

namespace {

// Puts known numbers into a role, lands one hit through TakeDamage and compares the HP, the armour
// and the returned DamageResult with values worked out by hand. Bullet and Typed build the
// attacks, and the fixture's Armor sets the armour. Table-driven tests reuse one role for their
// rows, so each row must put back the state it depends on before it hits. Later tests advance the
// role with FixedStep for regeneration and cooldown, and feed scripted random draws to check which
// debuffs a hit gives.
struct BulletCase {
    std::string name;
    int32_t armorLevel;
    int32_t armorLeft;
    int32_t bulletLevel;
    HumanBodyPart part;
    int32_t bodyAttack;
    int32_t armorAttack;
    int32_t expectedHp;
    int32_t expectedArmor;
    bool isArmorBreak;
};

// The bonuses and the frontal flag keep the defaults of AttackInfo; a test that needs them sets
// them on the result.
AttackInfo Bullet(int32_t level, HumanBodyPart part, int32_t body, int32_t armor) {
    AttackInfo attack;
    attack.attackEntityType = AttackEntityType::bullet;
    attack.bulletLevel = level;
    attack.attackBodyPart = part;
    attack.bodyAttack = body;
    attack.armorAttack = armor;
    return attack;
}

// For attacks that are not bullets. The part is fixed to the torso, so no head or limb factor
// enters the expected numbers, and the bullet level keeps its default.
AttackInfo Typed(AttackEntityType type, int32_t body, int32_t armor = 0) {
    AttackInfo attack;
    attack.attackEntityType = type;
    attack.attackBodyPart = HumanBodyPart::躯干;
    attack.bodyAttack = body;
    attack.armorAttack = armor;
    return attack;
}

class DamageModelTest : public RoleFixture {
  protected:
    // The base has to run first, since it prepares the role that the tests work on.
    void SetUp() override {
        RoleFixture::SetUp();
        // The rolls may give debuffs; these tests look only at the numbers.
        AddDebuffConfigs();
    }
    // Level and remaining points are set apart on purpose: level 5 with 0 points left is a role
    // whose armour is used up, and the rules then treat it as level 0.
    void Armor(int32_t level, int32_t left) {
        property->armorLevel = level;
        property->maxArmor = 100;
        property->currentArmor = left;
    }
    engine::ScopedRandom random;
};

TEST_F(DamageModelTest, BulletAgainstArmourLevelsAndBodyParts) {
    using P = HumanBodyPart;
    // Armour loses its damage times a factor for the level gap, and the body gets a share. Two
    // below: 30 x 0.9 = 27 against 20 points leaves 7 over, so the body takes 54 x 7/27 = 14 and
    // HP ends at 86. Four below: 30 x 0.5 = 15 against 10 leaves 5, so 45 x 5/15 = 15 and HP is
    // 85. While the armour holds against a lower level, the body takes nothing.
    const std::vector<BulletCase> cases = {
        {"equal level halves the body", 3, 40, 3, P::躯干, 40, 30, 80, 10, false},
        {"one above takes three quarters", 3, 40, 4, P::躯干, 40, 30, 70, 10, false},
        {"one below is stopped by the armour", 3, 40, 2, P::躯干, 40, 30, 100, 10, false},
        {"two below: 0.9 of the armour damage, the rest passes", 4, 20, 2, P::躯干, 54, 30, 86, 0, true},
        {"four below: half the armour damage", 5, 10, 1, P::躯干, 45, 30, 85, 0, true},
        {"gap of six keeps 0.3", 7, 40, 1, P::躯干, 40, 30, 100, 31, false},
        {"level 7 one above keeps all", 6, 50, 7, P::躯干, 40, 30, 60, 20, false},
        {"no armour counts as level 0: level 1", 5, 0, 1, P::躯干, 40, 30, 70, 0, true},
        {"no armour counts as level 0: level 2", 5, 0, 2, P::躯干, 40, 30, 60, 0, true},
        {"far above keeps all", 1, 40, 5, P::躯干, 40, 30, 60, 10, false},
        {"head: bonus and discount on both damages", 3, 40, 4, P::头部, 40, 30, 78, 17, false},
        {"limb: bonus and discount on the body, armour untouched", 3, 40, 4, P::四肢, 40, 30, 78, 40, false},
        {"limb below the armour level does nothing", 4, 40, 2, P::四肢, 40, 30, 100, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before has lowered the HP, and the expected values count from 100, so the role
        // is reset before the row's own numbers go in.
        property->TestOriginalRoleConfig();
        property->headShotHurtDiscount = 0.5f;
        property->limbsHitHurtDiscount = 0.5f;
        Armor(c.armorLevel, c.armorLeft);
        AttackInfo attack = Bullet(c.bulletLevel, c.part, c.bodyAttack, c.armorAttack);
        // Both bonuses are set for each row, yet a torso row must ignore them. For the head row
        // the factors are 1.5 x 0.5 = 0.75: the body takes 40 x 0.75 x 0.75 = 22.5, which costs 22
        // HP, and the armour takes 30 x 0.75 = 22.5, which brings 40 down to 17.
        attack.headShotAttackBonus = 0.5f;
        attack.limbsHitAttackBonus = 0.5f;
        DamageResult result = property->TakeDamage(attack);
        EXPECT_EQ(property->currentHp, c.expectedHp);
        EXPECT_EQ(property->currentArmor, c.expectedArmor);
        EXPECT_EQ(result.isArmorBreak, c.isArmorBreak);
        // The deltas are signed changes, so a loss is negative: ending at 80 from 100 gives -20.
        EXPECT_EQ(result.hpDelta, c.expectedHp - 100);
        EXPECT_EQ(result.armorDelta, c.expectedArmor - c.armorLeft);
        EXPECT_FALSE(result.isKill);
    }
}

// Worked hits whose decimal factors give whole results: single-precision noise such as
// 50 x 1.5 x 0.8 = 59.9999 must not cost a point when the whole part is taken.
TEST_F(DamageModelTest, WorkedExamplesGiveExactWholeNumbers) {
    // Unlike BulletCase, a row here also chooses the attack type and the starting HP, so
    // explosives and fire fit in the same table.
    struct Case {
        std::string name;
        AttackEntityType type;
        HumanBodyPart part;
        int32_t bulletLevel;
        int32_t armorLevel;
        int32_t armorLeft;
        int32_t hp;
        int32_t bodyAttack;
        int32_t armorAttack;
        float attackBonus;   // head or limb bonus of the attack, by the part hit
        float hurtDiscount;  // the role's head or limb discount, by the part hit
        int32_t expectedHp;
        int32_t expectedArmor;
    };
    using T = AttackEntityType;
    using P = HumanBodyPart;
    // Head, one above: the armour takes 50 x 1.5 x 0.8 = 60 and keeps 40, and the body takes 40 x
    // 1.5 x 0.8 x 0.75 = 36, leaving 64. Gap 2 on the head: 50 x 1.2 x 0.9 = 54 against 50 points
    // leaves 4 over, so the body takes 90 x 1.2 x 4/54 = 8 and ends at 92.
    const std::vector<Case> cases = {
        {"head, one above: armour 50 x 1.5 x 0.8, body x 0.75", T::bullet, P::头部, 4, 3, 100, 100, 40, 50,
         0.5f, 0.2f, 64, 40},
        {"torso, equal level: full armour damage, half the body", T::bullet, P::躯干, 3, 3, 40, 100, 40, 30,
         0.0f, 0.0f, 80, 10},
        {"gap 2: armour 30 x 0.9, body x 7/27", T::bullet, P::躯干, 2, 4, 20, 100, 54, 30, 0.0f, 0.0f, 86, 0},
        {"gap 3: armour 30 x 0.7", T::bullet, P::躯干, 1, 4, 50, 100, 40, 30, 0.0f, 0.0f, 100, 29},
        {"gap 6: armour 30 x 0.3", T::bullet, P::躯干, 1, 7, 40, 100, 40, 30, 0.0f, 0.0f, 100, 31},
        {"gap 2 on a head hit: armour 50 x 1.2 x 0.9, body x 4/54", T::bullet, P::头部, 2, 4, 50, 100, 90, 50,
         0.2f, 0.0f, 92, 0},
        {"level 7 on level 6: full body", T::bullet, P::躯干, 7, 6, 50, 100, 40, 30, 0.0f, 0.0f, 60, 20},
        {"no armour, level 1: three quarters", T::bullet, P::躯干, 1, 5, 0, 100, 40, 30, 0.0f, 0.0f, 70, 0},
        {"limb: body 100 x 1.1 x 0.7 far above", T::bullet, P::四肢, 6, 1, 40, 100, 100, 30, 0.1f, 0.3f, 23,
         40},
        {"limb: body 40 x 1.25 x 0.8 x 0.75 at level + 1", T::bullet, P::四肢, 3, 2, 40, 100, 40, 30, 0.25f,
         0.2f, 70, 40},
        {"head: body 100 x 1.1 x 0.9 far above", T::bullet, P::头部, 6, 1, 10, 100, 100, 10, 0.1f, 0.1f, 1,
         0},
        {"grenade 100 on 30 armour: 70 more to the body", T::grenade, P::躯干, 0, 6, 30, 100, 20, 100, 0.0f,
         0.0f, 10, 0},
        {"fire 10 at 5 HP leaves 1", T::fire, P::躯干, 0, 3, 40, 5, 10, 0, 0.0f, 0.0f, 1, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        property->TestOriginalRoleConfig();
        // Set after the reset, because the fire row starts at 5 HP and the reset gives the full
        // number.
        property->currentHp = c.hp;
        Armor(c.armorLevel, c.armorLeft);
        // The discount goes to the part that is hit and the other one is set to 0, so a row shows
        // the effect of one factor alone.
        property->headShotHurtDiscount = c.part == P::头部 ? c.hurtDiscount : 0.0f;
        property->limbsHitHurtDiscount = c.part == P::四肢 ? c.hurtDiscount : 0.0f;
        AttackInfo attack = c.type == T::bullet ? Bullet(c.bulletLevel, c.part, c.bodyAttack, c.armorAttack)
                                                : Typed(c.type, c.bodyAttack, c.armorAttack);
        attack.headShotAttackBonus = c.part == P::头部 ? c.attackBonus : 0.0f;
        attack.limbsHitAttackBonus = c.part == P::四肢 ? c.attackBonus : 0.0f;
        DamageResult result = property->TakeDamage(attack);
        EXPECT_EQ(property->currentHp, c.expectedHp);
        EXPECT_EQ(property->currentArmor, c.expectedArmor);
        // Counted from the row's own HP: the fire row goes from 5 to 1, so the delta is -4
        // although the attack was 10.
        EXPECT_EQ(result.hpDelta, c.expectedHp - c.hp);
        EXPECT_EQ(result.armorDelta, c.expectedArmor - c.armorLeft);
    }
}

TEST_F(DamageModelTest, FrontalImmunityOnlyFromTheFront) {
    struct Case {
        HumanBodyPart part;
        // A pointer to member lets one loop switch the three separate immunity flags.
        bool RoleProperty::*immunity;
    };
    const std::vector<Case> cases = {{HumanBodyPart::头部, &RoleProperty::isImmunityDamageByHeadInFront},
                                     {HumanBodyPart::躯干, &RoleProperty::isImmunityDamageByBodyInFront},
                                     {HumanBodyPart::四肢, &RoleProperty::isImmunityDamageByLimbsInFront}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        property->TestOriginalRoleConfig();
        // No armour, so a level 3 bullet costs HP on each of the three parts. With armour above
        // the bullet's level a limb hit would do nothing and the second half could not tell
        // immunity from armour.
        Armor(0, 0);
        property->*c.immunity = true;
        AttackInfo attack = Bullet(3, c.part, 40, 30);
        attack.isFrontalAttack = true;
        DamageResult front = property->TakeDamage(attack);
        EXPECT_TRUE(front.isInValidByFrontalImmortant);
        EXPECT_EQ(front.hpDelta, 0);
        EXPECT_EQ(property->currentHp, 100);

        // The same attack with just the flag changed, so the direction alone explains the
        // different result.
        attack.isFrontalAttack = false;
        DamageResult behind = property->TakeDamage(attack);
        EXPECT_FALSE(behind.isInValidByFrontalImmortant);
        EXPECT_LT(behind.hpDelta, 0);
        // Switched off by hand, so the next part is tested with its own flag alone.
        property->*c.immunity = false;
    }
}

TEST_F(DamageModelTest, ExplosivesOverflowIntoTheBody) {
    for (AttackEntityType type : {AttackEntityType::bomb, AttackEntityType::grenade,
                                  AttackEntityType::bangSnap, AttackEntityType::highExplosiveShell}) {
        SCOPED_TRACE(EnumExtensions::GetName(type));
        property->TestOriginalRoleConfig();
        Armor(6, 30);
        // The armour holds 30 of the 100, the other 70 go to the body together with the 20 body
        // damage, and 100 - 90 leaves 10 HP.
        DamageResult result = property->TakeDamage(Typed(type, 20, 100));
        EXPECT_EQ(property->currentArmor, 0);
        EXPECT_TRUE(result.isArmorBreak);
        EXPECT_EQ(property->currentHp, 10);  // 20 of its own and 70 that the armour could not hold

        // The first hit left 10 HP and no armour, so the role is set up again for the hit that the
        // armour can hold.
        property->TestOriginalRoleConfig();
        Armor(6, 30);
        property->TakeDamage(Typed(type, 20, 10));
        EXPECT_EQ(property->currentArmor, 20);
        EXPECT_EQ(property->currentHp, 80);  // no armour level rule for explosives
    }
}

TEST_F(DamageModelTest, FireAndBleedingNeverTakeTheLastPoint) {
    struct Case {
        AttackEntityType type;
        int32_t hp;
        int32_t damage;
        int32_t expectedHp;
    };
    // The loss is cut so that 1 HP stays: 10 damage at 3 HP takes 2, and at 1 HP it takes nothing.
    // With 50 HP the full 10 come off.
    const std::vector<Case> cases = {{AttackEntityType::fire, 1, 10, 1},
                                     {AttackEntityType::fire, 5, 10, 1},
                                     {AttackEntityType::fire, 50, 10, 40},
                                     {AttackEntityType::bleed, 3, 10, 1},
                                     {AttackEntityType::bleed, 50, 10, 40}};
    for (const auto& c : cases) {
        property->currentHp = c.hp;
        DamageResult result = property->TakeDamage(Typed(c.type, c.damage));
        EXPECT_EQ(property->currentHp, c.expectedHp);
        EXPECT_EQ(result.hpDelta, c.expectedHp - c.hp);
        EXPECT_FALSE(result.isKill);
    }
    // Downed: the collapse HP keeps its last point too.
    property->currentHp = 0;
    // With HP at 0 the role is downed, and damage goes to this second pool instead: 5 - 10 stops
    // at 1.
    property->currentCollaspHp = 5;
    property->TakeDamage(Typed(AttackEntityType::fire, 10));
    EXPECT_EQ(property->currentCollaspHp, 1);
    EXPECT_FALSE(property->IsDeadEntirely());
}

TEST_F(DamageModelTest, StandingDownedAndDead) {
    Armor(3, 40);
    property->currentHp = 10;
    // One level above takes 40 x 0.75 = 30 of the body damage, more than the 10 HP left. The
    // armour drops from 40 to 10 in the same hit.
    DamageResult down = property->TakeDamage(Bullet(4, HumanBodyPart::躯干, 40, 30));
    // isKill reports that HP ran out, which means downed. The final death is reported by
    // isKillEntirely further down.
    EXPECT_TRUE(down.isKill);
    EXPECT_EQ(property->currentHp, 0);
    EXPECT_TRUE(property->IsDead());
    EXPECT_FALSE(property->IsDeadEntirely());

    // A downed role's armour is not touched; the collapse HP drains.
    const int32_t armorBefore = property->currentArmor;
    DamageResult hit = property->TakeDamage(Bullet(3, HumanBodyPart::躯干, 40, 30));
    EXPECT_EQ(property->currentArmor, armorBefore);
    EXPECT_EQ(hit.armorDelta, 0);
    // The pool goes from 100 to 80. The loss is 20 and not 40, because the equal-level half still
    // applies although the armour loses no points.
    EXPECT_EQ(property->currentCollaspHp, 80);
    EXPECT_EQ(hit.hpDelta, -20);
    EXPECT_FALSE(hit.isKill);

    // Lowered so that the next loss of 20 is more than what is left; the pool stops at 0 and does
    // not go below.
    property->currentCollaspHp = 15;
    DamageResult last = property->TakeDamage(Bullet(3, HumanBodyPart::躯干, 40, 30));
    EXPECT_TRUE(last.isKillEntirely);
    EXPECT_EQ(property->currentCollaspHp, 0);
    EXPECT_TRUE(property->IsDeadEntirely());

    // The dead take no hits.
    DamageResult none = property->TakeDamage(Typed(AttackEntityType::grenade, 50, 50));
    EXPECT_EQ(none.hpDelta, 0);
    EXPECT_EQ(none.armorDelta, 0);
    EXPECT_FALSE(none.isArmorBreak);
    EXPECT_EQ(property->currentArmor, armorBefore);
}

TEST_F(DamageModelTest, InvincibleIgnoresEverything) {
    Armor(3, 40);
    property->isInvincible = true;
    // Numbers far above HP and armour, so a single point that gets through would show. The buff
    // list is checked too, since a grenade also rolls for debuffs.
    DamageResult result = property->TakeDamage(Typed(AttackEntityType::grenade, 500, 500));
    EXPECT_FALSE(result.isKill || result.isArmorBreak);
    EXPECT_EQ(result.hpDelta, 0);
    EXPECT_EQ(property->currentHp, 100);
    EXPECT_EQ(property->currentArmor, 40);
    EXPECT_TRUE(buffs->buffList.empty());
}

// The break flag says that the armour is empty after the hit, not that this hit emptied it. A
// caller that wants the moment of breaking has to look at the armour change as well.
TEST_F(DamageModelTest, EmptyArmourReportsBreakAgain) {
    Armor(3, 0);
    EXPECT_TRUE(property->TakeDamage(Bullet(3, HumanBodyPart::躯干, 10, 10)).isArmorBreak);
    EXPECT_TRUE(property->TakeDamage(Typed(AttackEntityType::sabre, 10)).isArmorBreak);
}

TEST_F(DamageModelTest, DummyNeverGoesDownAndRegenerates) {
    property->isDummy = true;
    property->maxArmor = 50;
    property->currentArmor = 0;
    property->currentHp = 5;
    // 50 damage at 5 HP would down an ordinary role; the dummy stops at 1 HP. The hit also starts
    // the 3 seconds without healing.
    DamageResult result = property->TakeDamage(Typed(AttackEntityType::sabre, 50));
    EXPECT_EQ(property->currentHp, 1);
    EXPECT_FALSE(result.isKill);
    EXPECT_FLOAT_EQ(property->noHurtTimer, 3.0f);

    // Fire does not restart the quiet time.
    property->noHurtTimer = 0.5f;
    property->currentHp = 50;
    property->TakeDamage(Typed(AttackEntityType::fire, 10));
    EXPECT_EQ(property->currentHp, 40);
    EXPECT_FLOAT_EQ(property->noHurtTimer, 0.5f);
    // Back to the state right after the sabre hit, so the steps below start from a full quiet
    // time.
    property->currentHp = 1;
    property->noHurtTimer = 3.0f;

    // Steps of 0.02 s, so 50 calls make one second.
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) property->FixedStep(0.02f);
    };
    steps(140);  // 2.8 s: still quiet
    EXPECT_EQ(property->currentHp, 1);
    steps(20);  // the first fifth arrives just after 3 s
    // One portion is a fifth of the maximum: 100 / 5 = 20 HP on top of 1, and 50 / 5 = 10 armour.
    EXPECT_EQ(property->currentHp, 21);
    EXPECT_EQ(property->currentArmor, 10);
    steps(60);  // then one more each second
    EXPECT_EQ(property->currentHp, 41);
    EXPECT_EQ(property->currentArmor, 20);
    // Ten more seconds are enough for the remaining portions. HP goes 61, 81 and would reach 101,
    // so this also checks the cap at the maximum.
    steps(500);
    EXPECT_EQ(property->currentHp, 100);
    EXPECT_EQ(property->currentArmor, 50);
}

TEST_F(DamageModelTest, DummyRegenerationClearsItsDebuffs) {
    property->isDummy = true;
    buffs->AddBuff(1);
    buffs->AddBuff(5);
    ASSERT_EQ(buffs->buffList.size(), 2u);
    property->FixedStep(0.02f);  // not hurt lately: regenerates at once
    EXPECT_TRUE(buffs->buffList.empty());
}

TEST_F(DamageModelTest, ShotCooldownRunsInPhysicsSteps) {
    property->attackCooling = 0.05f;
    property->FixedStep(0.02f);
    // Two steps take 0.04 off 0.05. The third brings the value to about -0.01 and the fourth must
    // leave it there; a timer that went on would reach -0.03 and fail the last check.
    property->FixedStep(0.02f);
    EXPECT_NEAR(property->attackCooling, 0.01f, 1e-5f);
    property->FixedStep(0.02f);
    property->FixedStep(0.02f);
    EXPECT_LE(property->attackCooling, 0.0f);
    EXPECT_GT(property->attackCooling, -0.02f);  // stops once it is used up
}

// One hit with its queued random draws. A draw succeeds when it is below the chance, so rows come
// in pairs just under and exactly at a limit.
struct RollCase {
    std::string name;
    AttackInfo attack;
    std::vector<float> draws;
    // Raises the fracture chance alone. In the grenade row with influences of 0.1, fracture passes
    // at 0.55 while leg injury, buff 3, does not.
    float legInfluence;
    float bleedInfluence;
    float dizzyInfluence;
    std::vector<int32_t> expectedBuffs;  // in list order (priority = id)
};

TEST_F(DamageModelTest, DebuffRollsWithScriptedDraws) {
    const auto torso = Bullet(2, HumanBodyPart::躯干, 10, 0);
    const auto head = Bullet(2, HumanBodyPart::头部, 10, 0);
    const auto limb = Bullet(2, HumanBodyPart::四肢, 10, 0);
    const auto grenade = Typed(AttackEntityType::grenade, 10, 0);
    // An influence is added to the base chance: bleeding at 0.35 + 0.1 lets 0.44 pass, and
    // dizziness at 0.5 - 0.3 = 0.2 stops 0.3. A limb hit uses one draw for two results, injury up
    // to 0.15 and fracture in the next 0.1. In the mixed grenade row the first and third draws
    // succeed and give buffs 3 and 5, which pins the order of the rolls.
    const std::vector<RollCase> cases = {
        {"torso below 0.35 bleeds", torso, {0.34f}, 0, 0, 0, {1}},
        {"torso at 0.35 does not", torso, {0.35f}, 0, 0, 0, {}},
        {"bleed chance raised by the armour", torso, {0.44f}, 0, 0.1f, 0, {1}},
        {"head below 0.5 dizzies", head, {0.49f}, 0, 0, 0, {5}},
        {"head at 0.5 does not", head, {0.5f}, 0, 0, 0, {}},
        {"dizzy chance lowered", head, {0.3f}, 0, 0, -0.3f, {}},
        {"limb below 0.15 injures", limb, {0.1f}, 0, 0, 0, {3}},
        {"limb from 0.15 to 0.25 fractures", limb, {0.2f}, 0, 0, 0, {4}},
        {"limb at 0.25 nothing", limb, {0.25f}, 0, 0, 0, {}},
        {"fracture chance clamped to 1", limb, {0.99f}, 5.0f, 0, 0, {4}},
        {"a draw of 1 never passes the clamp", limb, {1.0f}, 5.0f, 0, 0, {}},
        {"explosion rolls four times in order", grenade, {0.4f, 0.6f, 0.4f, 0.6f}, 0, 0, 0, {3, 5}},
        {"explosion: all four", grenade, {0.0f, 0.0f, 0.0f, 0.0f}, 0, 0, 0, {1, 3, 4, 5}},
        {"explosion influences", grenade, {0.55f, 0.55f, 0.55f, 0.55f}, 0.1f, 0.1f, 0.1f, {1, 4, 5}},
        {"sabre rolls nothing", Typed(AttackEntityType::sabre, 10), {0.0f}, 0, 0, 0, {}},
        {"fire rolls nothing", Typed(AttackEntityType::fire, 10), {0.0f}, 0, 0, 0, {}},
        {"bleeding rolls nothing", Typed(AttackEntityType::bleed, 10), {0.0f}, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new source for each row: rows that roll nothing leave their draw unused, and it must
        // not reach the next row.
        engine::ScopedRandom draws;
        for (float d : c.draws) draws->PushUnit(d);
        property->TestOriginalRoleConfig();
        property->legFracturePossibilityInfluence = c.legInfluence;
        property->bleedPossibilityInfluence = c.bleedInfluence;
        property->dizziedPossibilityInfluence = c.dizzyInfluence;
        // The whole list is compared below, so buffs from the row before have to go first.
        buffs->RemoveAllBuff();
        property->TakeDamage(c.attack);
        std::vector<int32_t> given;
        for (const auto& b : buffs->buffList) given.push_back(b.BuffId());
        EXPECT_EQ(given, c.expectedBuffs);
        for (const auto& b : buffs->buffList) {
            EXPECT_EQ(b.buffLevel, 1);
            EXPECT_EQ(b.curStack, 1);
            EXPECT_FALSE(b.giver);
        }
    }
}

TEST_F(DamageModelTest, NoRollWithoutHpLoss) {
    engine::ScopedRandom draws;
    // 0.01 is below the limb limit of 0.15, so a roll made by mistake would give a buff and fail
    // the test.
    draws->PushUnit(0.01f);
    Armor(4, 40);
    property->TakeDamage(Bullet(2, HumanBodyPart::四肢, 40, 30));  // stopped by the armour
    EXPECT_TRUE(buffs->buffList.empty());
    EXPECT_FLOAT_EQ(engine::Random::Value(), 0.01f);  // the queued draw was not used
}

}  // namespace
