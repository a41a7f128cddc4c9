// Role numbers outside a hit: buff property keys, bans, pain relief and the derived values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoleTestFixture.h"

namespace {

using RolePropertyTest = RoleFixture;

// Member pointers let one loop check four keys, each with the raw sum field and the accessor that
// reads it.
TEST_F(RolePropertyTest, BuffKeysChangeTheirSums) {
    struct Case {
        std::string key;
        float RoleProperty::*sum;
        float (RoleProperty::*real)() const;
    };
    const std::vector<Case> cases = {
        {"散射角", &RoleProperty::buffScatteringAngle, &RoleProperty::RealBuffScatteringAngle},
        {"跑射延迟", &RoleProperty::buffRuningShotDelay, &RoleProperty::RealBuffRuningShotDelay},
        {"换弹速度", &RoleProperty::buffLoadBulletSpeed, &RoleProperty::RealBuffLoadBulletSpeed},
        {"基础移速", &RoleProperty::buffBasicMoveSpeed, &RoleProperty::RealBuffBasicMoveSpeed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        property->AddPropertyValue(c.key, 0.1f);
        property->AddPropertyValue(c.key, 0.2f);
        EXPECT_FLOAT_EQ(property->*c.sum, 0.3f);
        EXPECT_FLOAT_EQ((property->*c.real)(), 0.3f);
        // Pain relief masks the accessor only: it reads 0 while the raw sum stays at 0.3. The flag
        // goes back to false because the next key runs on the same property object.
        property->isRelievePain = true;
        EXPECT_EQ((property->*c.real)(), 0.0f);
        property->isRelievePain = false;
        // Taken back in another order, the sum is exactly where it started.
        property->AddPropertyValue(c.key, -0.1f);
        property->AddPropertyValue(c.key, -0.2f);
        // The comparison is exact, so a rounding residue left by adding and subtracting floats
        // would fail here.
        EXPECT_EQ(property->*c.sum, 0.0f);
    }
    // Keys must match as a whole: a space inside a known key leaves its sum alone.
    property->AddPropertyValue("散射 角", 5.0f);
    property->AddPropertyValue("speed", 5.0f);
    EXPECT_EQ(property->buffScatteringAngle, 0.0f);
}

TEST_F(RolePropertyTest, BansAreSetNotSummed) {
    // Only the sign counts: -1 and -2 both set a ban, and 1 and 2 both lift one.
    property->AddPropertyValue("翻滚", -1.0f);
    property->AddPropertyValue("瞄准", -2.0f);
    EXPECT_TRUE(property->isBanRoll && property->RealIsBanRoll());
    EXPECT_TRUE(property->isBanAim && property->RealIsBanAim());
    property->isRelievePain = true;
    EXPECT_FALSE(property->RealIsBanRoll() || property->RealIsBanAim());
    property->isRelievePain = false;
    property->AddPropertyValue("翻滚", 0.0f);  // zero neither sets nor lifts
    EXPECT_TRUE(property->isBanRoll);
    property->AddPropertyValue("翻滚", 1.0f);
    property->AddPropertyValue("瞄准", 2.0f);
    EXPECT_FALSE(property->isBanRoll || property->isBanAim);
    property->AddPropertyValue("翻滚", 1.0f);  // lifting a lifted ban leaves no credit
    property->AddPropertyValue("翻滚", -1.0f);
    EXPECT_TRUE(property->isBanRoll);
}

TEST_F(RolePropertyTest, DerivedValues) {
    // The interval is 60 divided by the rate, so 600 gives 0.1 s. A rate of 0 gives 1 s instead of
    // a division by zero.
    property->attackRate = 600.0f;
    EXPECT_FLOAT_EQ(property->RealAttackInterval(), 0.1f);
    property->attackRate = 60.0f;
    EXPECT_FLOAT_EQ(property->RealAttackInterval(), 1.0f);
    property->attackRate = 0.0f;
    EXPECT_FLOAT_EQ(property->RealAttackInterval(), 1.0f);

    property->basicLoadBulletTime = 2.0f;
    property->loadBulletSpeed = 1.0f;
    // The buff adds to the speed factor, which multiplies the base time: 2 * (1 + 0.5) = 3. Pain
    // relief drops the buff, leaving 2 * 1 = 2.
    property->AddPropertyValue("换弹速度", 0.5f);
    EXPECT_FLOAT_EQ(property->RealLoadBulletDuration(), 3.0f);
    property->isRelievePain = true;
    EXPECT_FLOAT_EQ(property->RealLoadBulletDuration(), 2.0f);

    // A maximum of 0 counts as dead even with 50 points left, but entirely dead also needs the
    // collapse maximum at 0.
    property->maxHp = 0;
    property->currentHp = 50;
    EXPECT_TRUE(property->IsDead());
    EXPECT_FALSE(property->IsDeadEntirely());
    property->maxCollaspHp = 0;
    EXPECT_TRUE(property->IsDeadEntirely());
    property->TestOriginalRoleConfig();
    EXPECT_FALSE(property->IsDead());
    EXPECT_EQ(property->currentCollaspHp, 100);
}

}  // namespace
