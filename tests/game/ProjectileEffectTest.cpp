// Straight and parabola flights with their ends, and effect sprites: turn, mirror, duration, pools
// and the content their templates must hold.
#include "BattleWorldFixture.h"
#include "Projectile/MolotovCocktailFire.h"
#include "Projectile/ProjectileBase.h"
#include "SpecialEffect/SpecialEffectBase.h"
#include "engine/anim/Animator.h"

// Takes projectiles and effect sprites from the battle fixture's pools and reads the outcome from
// their transforms, active flags and end callbacks. The parabola is moved on by hand, one fixed
// step at a time, while effects run on the fixture's clock. The last test plays nothing: it looks
// into the templates for the states and clip events that the components name.
class ProjectileEffectTest : public BattleWorldFixture {};

TEST_F(ProjectileEffectTest, AStraightFlightOfNoLifeEndsAtItsFirstStepWhereItStands) {
    engine::GameObject* object = Pools().GetProjectile("手雷爆炸");
    object->transform()->SetPosition({2, 3, 0});
    int ends = 0;
    engine::Vector3 endedAt;
    // With a life of 0 the end comes within this call, so ends and endedAt must exist before it.
    // No step is resumed here, and the speed of 10 moves nothing: x stays 2.
    object->GetComponent<ProjectileBase>()->InitStraightLineMove({1, 0, 0}, 10.0f, 0.0f, false, nullptr,
                                                                 [&](engine::Vector3 p) {
                                                                     ++ends;
                                                                     endedAt = p;
                                                                 });
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(endedAt.x, 2.0f, 1e-6f);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(ProjectileEffectTest, AParabolaPeaksHalfwayAndEndsOnItsTargetThenLeaves) {
    engine::GameObject* object = Pools().GetProjectile("燃烧瓶");
    object->transform()->SetPosition({0, 0, 0});
    auto* projectile = object->GetComponent<ProjectileBase>();
    int ends = 0;
    projectile->InitParabolaMove({10, 0, 0}, 5.0f, 0.5f, false, nullptr, [&](engine::Vector3) { ++ends; });
    float peak = 0.0f;
    float peakX = 0.0f;
    // The bound makes a flight that doesn't end fail the checks below instead of looping forever.
    // A step is 0.04 of the 0.5 second flight, so about 25 are needed.
    for (int step = 0; step < 40 && ends == 0; ++step) {
        app->GetScene().Routines().ResumeFixedStep();
        // Only a strictly higher point is taken, so of two equally high steps the first one gives
        // peakX.
        if (object->transform()->position().y > peak) {
            peak = object->transform()->position().y;
            peakX = object->transform()->position().x;
        }
    }
    // At 0.48 of the way a parabola of height 5 is at 4 * 5 * 0.48 * 0.52 = 4.992, and x is 4.8;
    // both tolerances allow for this.
    EXPECT_NEAR(peak, 5.0f, 0.01f);  // steps of 0.04 straddle the halfway point
    EXPECT_NEAR(peakX, 5.0f, 0.25f);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(object->transform()->position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(object->transform()->position().y, 0.0f, 1e-5f);
    EXPECT_TRUE(object->activeSelf());  // one more physics step, then it leaves
    app->GetScene().Routines().ResumeFixedStep();
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(ProjectileEffectTest, EffectsTurnNeverUpsideDownMirrorAndReturnToTheirPool) {
    struct Case {
        engine::Vector3 dir;
        float angle;
    };
    // A direction of (-1, -1) points down and to the left at 225 degrees. Half a turn less gives
    // 45, and the mirrored picture makes up for the difference.
    for (Case c : {Case{{-1, -1, 0}, 45.0f}, Case{{0, 1, 0}, 90.0f}, Case{{1, 0, 0}, 0.0f}})
        EXPECT_NEAR(SpecialEffectBase::TurnAngle(c.dir), c.angle, 1e-4f);

    engine::GameObject* a = Pools().GetSpecialEffect("人物受击");
    engine::GameObject* b = Pools().GetSpecialEffect("人物受击");
    EXPECT_NE(a, b);
    a->GetComponent<SpecialEffectBase>()->StartAnimation({1, 2, 0}, {-1, -1, 0}, true, 0.2f, false);
    EXPECT_NEAR(a->transform()->rotation(), 45.0f, 1e-4f);
    // The mirror is a negative x scale alone; a negative y would turn the picture upside down.
    EXPECT_LT(a->transform()->localScale().x, 0.0f);
    EXPECT_GT(a->transform()->localScale().y, 0.0f);
    // Stopping hides the effect at once, without waiting for a duration.
    b->GetComponent<SpecialEffectBase>()->StopAnimation();
    EXPECT_FALSE(b->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(a->activeSelf());
    // In total 0.3 seconds have passed, more than the 0.2 given at the start, so the effect has
    // hidden itself.
    Seconds(0.2f);
    EXPECT_FALSE(a->activeSelf());
    // Hidden less than a second ago: not handed out again yet.
    engine::GameObject* c = Pools().GetSpecialEffect("人物受击");
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(ProjectileEffectTest, EveryEffectTemplatePlaysItsOwnStateAndTheFireHasItsEndEvents) {
    for (const std::string& path : SpecialEffectTemplatePaths()) {
        // Looks at the template itself and not at a pooled copy, so a mistake in the content shows
        // up without playing it.
        engine::GameObject* effect = Scene().FindTemplate(path);
        ASSERT_NE(effect, nullptr) << path;
        auto* sprite = effect->GetComponent<SpecialEffectBase>();
        auto* animator = effect->GetComponent<engine::Animator>();
        ASSERT_TRUE(sprite && animator && animator->Controller()) << path;
        // The state is looked for in the first layer, under the name the component holds; a
        // negative index means it isn't there.
        EXPECT_GE(animator->Controller()->layers.at(0).FindState(sprite->animationName), 0) << path;
    }
    auto* fire = Scene().FindTemplate("Prefabs/Projectile/燃烧瓶火焰")->GetComponent<MolotovCocktailFire>();
    // Must stop the test on failure, since the entries 0 and 2 are read below.
    ASSERT_EQ(fire->animatorController.size(), 3u);
    // Searches the events of all clips in a controller and passes over motions that have no clip.
    auto hasEvent = [](const std::shared_ptr<engine::AnimatorController>& c, const char* name) {
        for (const auto& motion : c->motions)
            if (motion.clip)
                for (const auto& e : motion.clip->Events())
                    if (e.functionName == name) return true;
        return false;
    };
    // The fire's first and last controllers must carry these events, since the clips call the
    // named functions when they reach them.
    EXPECT_TRUE(hasEvent(fire->animatorController[0], "OnCompleteBomb"));
    EXPECT_TRUE(hasEvent(fire->animatorController[2], "OnCompleteFadingAway"));
}
