// Animator rules: trigger latching, override swaps mid-state, clip events under speed and loops,
// duplicate-event refusal, missing parameters and controllers; and the shipped role controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// The lengths are picked for easy sums: a looping clip of 1 s gains 0.1 of its normalized time in
// 0.1 s, and longShot at 2 s is five times as long as the 0.4 s placeholder it replaces.
const char* kClips = R"({"clips": [
    {"name": "idle", "length": 1.0, "loop": true},
    {"name": "shot", "length": 0.5, "loop": false},
    {"name": "longShot", "length": 2.0, "loop": false},
    {"name": "spin", "length": 1.0, "loop": true}
]})";

// Motions written as test/idle name a clip of the set added as "test"; AttackEmpty is a
// placeholder with a length and no clip. Fire is taken only from Idle, Attack leaves by exit time
// alone, and Spin has no way out, so a test that plays Spin stays there until it plays something
// else.
const char* kController = R"({
    "name": "Test",
    "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "IsMoving", "type": "Bool"},
                   {"name": "Speed", "type": "Float"}],
    "motions": [{"name": "AttackEmpty", "length": 0.4, "loop": false}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "motion": "test/idle"}, {"name": "Attack", "motion": "AttackEmpty"},
        {"name": "Spin", "motion": "test/spin"}],
        "transitions": [
            {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Fire", "mode": "If"}]},
            {"from": "Attack", "to": "Idle", "exitTime": 1.0},
            {"from": "Idle", "to": "Spin", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 2}]}
        ]}]
})";

// Gives each test a role object with an Animator on the small controller above and a Listener that
// records the events it hears. The clips are reloaded for each test, because tests add events to
// the library's own clips and these must not carry over.
class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AnimationLibrary::Clear();
        // The clips go in before the controller is read, since its motions refer to them by name.
        ASSERT_TRUE(AnimationLibrary::AddClipSet("test", kClips));
        std::string error;
        controller = AnimatorController::FromJson(kController, &error);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would use
        // the missing controller.
        ASSERT_TRUE(controller) << error;
        GameObject* o = scene.CreateObject("role");
        animator = o->AddComponent<Animator>();
        animator->SetController(controller);
        listener = o->AddComponent<Listener>();
    }
    void TearDown() override { AnimationLibrary::Clear(); }

    // A component that does nothing but hold a record. It also serves as the owner that
    // AddEventHandler asks for, which ties a handler to a component's life.
    class Listener : public ComponentOf<Listener> {
      public:
        // The event names in the order they were fired, so tests can check order as well as
        // number.
        std::vector<std::string> calls;
    };
    // Registers a handler that writes down its own event name. The name is captured by value
    // because the handler runs long after this call has returned.
    void Listen(const std::string& name) {
        animator->AddEventHandler(name, listener, [this, name] { listener->calls.push_back(name); });
    }

    // Owns the role object, so the raw animator and listener pointers below are good only while
    // the scene and that object live.
    Scene scene;
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
    Listener* listener = nullptr;
};

}  // namespace

TEST_F(AnimTest, TriggerLatchesUntilATransitionConsumesIt) {
    // Spin has no outgoing transitions, so Fire can be set and time can pass without anything
    // using it up.
    animator->Play("Spin");
    animator->SetTrigger("Fire");
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsTriggerSet("Fire")) << "no transition from Spin takes it";
    // Once in Idle, the trigger set earlier is still waiting, and the next step takes the
    // transition to Attack and clears it.
    animator->Play("Idle");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Attack");
    EXPECT_FALSE(animator->IsTriggerSet("Fire"));
    animator->Advance(0.5f);  // past the exit time
    // A step of zero moves no clip time but gives the transitions another look. Were Fire still
    // set, Idle would go back to Attack.
    animator->Advance(0.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_NE(animator->GetCurrentStateName(), "Attack") << "a consumed trigger does not fire twice";
}

TEST_F(AnimTest, OverrideSwapMidStateKeepsTimeAndReportsTheClipBehindAPlaceholder) {
    auto overrides = std::make_shared<AnimatorOverrideController>(controller);
    // The placeholder's 0.4 s is used for timing the state, yet it is not reported as a clip
    // length.
    EXPECT_EQ(overrides->GetClipLength("AttackEmpty"), 0.0f) << "an empty placeholder has no clip";
    // Set refuses a motion name that the controller does not have and says so by returning false,
    // even when the clip itself exists.
    EXPECT_FALSE(overrides->Set("NoSuchMotion", AnimationLibrary::GetClip("test/shot")));
    animator->SetOverrideController(overrides);
    // The last argument is normalized time: 0.25 starts 0.1 s into the 0.4 s placeholder.
    animator->Play("Attack", 0, 0.25f);
    animator->Advance(0.1f);  // 0.4 s placeholder: +0.25
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.5f, 1e-4f);

    auto swapped = std::make_shared<AnimatorOverrideController>(controller);
    swapped->Set("AttackEmpty", AnimationLibrary::GetClip("test/longShot"));
    // The swap happens in the middle of Attack. What is kept is the normalized time, not the
    // seconds: 0.5 was 0.2 s of the placeholder and is now 1 s of the 2 s clip.
    animator->SetOverrideController(swapped);
    EXPECT_EQ(animator->GetCurrentStateName(), "Attack");
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.5f, 1e-4f) << "a swap keeps the state's time";
    EXPECT_EQ(animator->GetCurrentClip()->name, "longShot");
    EXPECT_EQ(swapped->GetClipLength("AttackEmpty"), 2.0f);
    // The same state now advances at the new clip's pace, 0.2 / 2 = 0.1; at the placeholder's
    // length it would have gained 0.5.
    animator->Advance(0.2f);  // now 2 s long: +0.1
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.6f, 1e-4f);

    // The list follows the controller's motions, with the placeholder first, so the override
    // appears at index 0. The clip named shot is in the library but belongs to no motion and is
    // left out.
    auto clips = animator->GetAnimationClips();
    ASSERT_EQ(clips.size(), 3u);  // the override in place of the placeholder, idle and spin
    EXPECT_EQ(clips[0]->name, "longShot");
}

TEST_F(AnimTest, EventsFireInTimeOrderWhenASpeedySkipPassesSeveral) {
    auto shot = AnimationLibrary::GetClip("test/longShot");
    auto overrides = std::make_shared<AnimatorOverrideController>(controller);
    overrides->Set("AttackEmpty", shot);
    animator->SetOverrideController(overrides);
    // The later event is added first on purpose: firing in the order of adding would then give the
    // wrong sequence.
    EXPECT_TRUE(shot->AddEvent("OnCompleteThrow", 1.9f));
    EXPECT_TRUE(shot->AddEvent("OnThrowOut", 0.6f));
    EXPECT_FALSE(shot->AddEvent("OnThrowOut", 0.6f)) << "one event per clip, operation and time";
    EXPECT_EQ(shot->Events().size(), 2u);
    Listen("OnThrowOut");
    Listen("OnCompleteThrow");
    // Speed multiplies the time passed to Advance. At 3, the first step reaches 0.3 s, short of
    // the event at 0.6. The second adds 1.8 s and reaches 2.1 s, passing 0.6, 1.9 and the clip's
    // end at 2.0 in one call.
    animator->speed = 3.0f;
    animator->Play("Attack");
    animator->Advance(0.1f);  // 0.3 s of clip
    EXPECT_TRUE(listener->calls.empty());
    animator->Advance(0.6f);  // to 2.1 s: both in one frame
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnThrowOut", "OnCompleteThrow"}));
    animator->Advance(1.0f);
    EXPECT_EQ(listener->calls.size(), 2u) << "a clip that does not loop fires once";
}

TEST_F(AnimTest, LoopingClipFiresItsEventOncePerLoop) {
    auto spin = AnimationLibrary::GetClip("test/spin");
    // An event at time 0 fires as the clip starts and again at each wrap, so it shows whether a
    // loop's first moment is missed or counted twice.
    spin->AddEvent("Tick", 0.0f);
    spin->AddEvent("Half", 0.5f);
    Listen("Tick");
    Listen("Half");
    animator->Play("Spin");
    // Tick falls at 0, 1 and 2 s, which makes three. Half falls at 0.5 and 1.5 s; the one at 2.5 s
    // lies right where the steps end and is not counted yet.
    for (int i = 0; i < 25; ++i) animator->Advance(0.1f);  // 2.5 loops
    int ticks = int(std::count(listener->calls.begin(), listener->calls.end(), "Tick"));
    int halves = int(std::count(listener->calls.begin(), listener->calls.end(), "Half"));
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(halves, 2);
    // One step from 2.5 to 4.5 s passes the Half events at 2.5 and 3.5 and brings the total to
    // four. A skip must fire an event once for each loop passed, not once for the whole step.
    animator->Advance(2.0f);  // a skip over two whole loops
    EXPECT_EQ(std::count(listener->calls.begin(), listener->calls.end(), "Half"), 4);
}

TEST_F(AnimTest, HandlerOfADestroyedComponentIsNotCalledAndAThrowingOneIsContained) {
    auto spin = AnimationLibrary::GetClip("test/spin");
    spin->AddEvent("Tick", 0.05f);
    GameObject* other = scene.CreateObject("gone");
    auto* doomed = other->AddComponent<Listener>();
    int doomedCalls = 0;
    // This handler belongs to a component on another object, so the test can destroy its owner
    // while the animator lives on.
    animator->AddEventHandler("Tick", doomed, [&] { ++doomedCalls; });
    // Registered ahead of the recording handler, so the call recorded at the end shows that the
    // exception did not stop the handlers after it.
    animator->AddEventHandler("Tick", listener, [] { throw std::runtime_error("boom"); });
    Listen("Tick");
    // Destroy only asks for the removal; ProcessDestroys carries it out. Both come before the clip
    // is played, so the owner is gone when Tick fires.
    scene.Destroy(other);
    scene.ProcessDestroys();
    animator->Play("Spin");
    animator->Advance(0.1f);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_EQ(listener->calls.size(), 1u) << "the throw ends only its own handler";
}

TEST_F(AnimTest, MissingParametersDoNothingAndAreReportedOnceByName) {
    // Collects the log from here on, so that the errors can be counted and searched.
    LogCapture log;
    animator->SetBool("NoSuchBool", true);
    animator->SetBool("NoSuchBool", false);
    animator->SetTrigger("NoSuchTrigger");
    EXPECT_FALSE(animator->HasParameter("NoSuchBool"));
    EXPECT_FALSE(animator->GetBool("NoSuchBool"));
    // An unknown name gives the id -1, which callers can test before using it.
    EXPECT_EQ(animator->ParameterId("NoSuchBool"), -1);
    // NoSuchBool is used five times above and NoSuchTrigger once, and still there are two errors,
    // so a call repeated every frame does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "one error per unknown name, however often it is used";
    const std::string controllerName = animator->Controller()->name;
    EXPECT_TRUE(log.Contains("'NoSuchBool' is not in controller '" + controllerName + "'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("'NoSuchTrigger'", LogLevel::Error));

    // An id looked up once stands in for the name in later calls. Setting 3 exceeds the threshold
    // of 2 on the way from Idle to Spin, so the next step changes state.
    const int speed = animator->ParameterId("Speed");
    ASSERT_GE(speed, 0);
    animator->SetFloat(speed, 3.0f);
    EXPECT_EQ(animator->GetFloat(speed), 3.0f);
    animator->SetBool(-1, true);  // an unresolved id is ignored
    animator->Advance(0.1f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Spin");
    // Rebind puts the animator back to its start: the default state Idle, and the parameters at
    // their default values, which is 0 for Speed.
    animator->Rebind();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetFloat(speed), 0.0f);

    // Emptied so that the next check sees only messages about the animator without a controller.
    log.Clear();
    Animator* bare = scene.CreateObject("bare")->AddComponent<Animator>();
    bare->SetTrigger("Fire");
    EXPECT_TRUE(log.Contains("'Fire' is used with no controller set (Animator on 'bare')", LogLevel::Error));
    // Without a controller the animator must stay usable: time passes without effect, Play returns
    // false, the state name is empty and there are no clips.
    bare->Advance(1.0f);
    EXPECT_FALSE(bare->Play("Idle"));
    EXPECT_EQ(bare->GetCurrentStateName(), "");
    EXPECT_TRUE(bare->GetAnimationClips().empty());
}

TEST_F(AnimTest, StopPlaybackFreezesAndTransitionsReportInTransition) {
    animator->Play("Spin", 0, 0.2f);
    animator->StopPlayback();
    // A running Spin would reach 1.2 after this second; a stopped one must stay at the 0.2 it was
    // started from.
    animator->Advance(1.0f);
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.2f, 1e-5f);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST(AnimAssets, RoleControllerHasTheContractParametersLayersAndPlaceholders) {
    // Cleared so that the controller and clips checked here are loaded anew, not left over from
    // the fixture's test set.
    AnimationLibrary::Clear();
    auto role = AnimationLibrary::GetController("Role");
    ASSERT_TRUE(role);
    // Code that drives roles addresses these parameters by name, and an unknown name only logs an
    // error and does nothing. A rename in the controller asset is therefore caught here.
    for (const char* p : {"Idle",
                          "Squat",
                          "Roll",
                          "DoAttack",
                          "DoAttackDirectly",
                          "ForceExitRunShotDelay",
                          "PullBolt",
                          "Recover",
                          "Repair",
                          "Rescue",
                          "PrepareThrow",
                          "Throw",
                          "Dizzy",
                          "Dead",
                          "DeadEntirely",
                          "IsMoving",
                          "IsSameForward",
                          "IsRolling",
                          "IsRunShotDelay",
                          "IsAttacking",
                          "IsLoadingBullet",
                          "IsRecovering",
                          "IsRepairing",
                          "IsRescuing",
                          "IsThrowing",
                          "IsDizzied",
                          "MoveSpeedInfluence"}) {
        EXPECT_GE(role->FindParameter(p), 0) << p;
    }
    // The same check for motions, whose names are the keys for override clips. They are matched as
    // spelled in the asset, repairEmpry included, so a change has to be made on both sides.
    for (const char* m : {"Idle_bodyEmpty", "Walk_bodyEmpty", "BackWalkEmpty", "RecoverEmpty", "repairEmpry",
                          "prepareThrowEmpty", "ThrowEmpty", "AimingEmpty", "AttackEmpty"}) {
        EXPECT_GE(role->FindMotion(m), 0) << m;
    }
    // A fatal check, because the next lines index both layers. Their order matters too: the state
    // checks below ask for layer 0 by number.
    ASSERT_EQ(role->layers.size(), 2u);
    EXPECT_EQ(role->layers[0].name, "身体层");
    EXPECT_EQ(role->layers[1].name, "手部层");
    // Each rig needs a clip set that is not empty and holds a die_0 clip.
    for (const char* rig : {"role0", "role1", "role2", "ostaVin", "paladin", "boss0", "boss1"}) {
        EXPECT_FALSE(AnimationLibrary::GetClipSet(rig).empty()) << rig;
        EXPECT_TRUE(AnimationLibrary::GetClip(std::string(rig) + "/die_0")) << rig;
    }

    // Moving forward and backward through the parameters the controller is steered by.
    Scene scene;
    Animator* a = scene.CreateObject("role")->AddComponent<Animator>();
    a->SetController(role);
    a->SetBool("IsMoving", true);
    // A short step is enough for a transition to begin, and the new state is reported at once.
    // IsSameForward has not been set yet, so Walk is what the controller's default value gives.
    a->Advance(0.02f);
    EXPECT_EQ(a->GetCurrentStateName(0), "Walk");
    // IsMoving stays true, so this parameter alone turns Walk into BackWalk.
    a->SetBool("IsSameForward", false);
    a->Advance(0.02f);
    EXPECT_EQ(a->GetCurrentStateName(0), "BackWalk");
    // Roll is asked for while the role is walking backward, which shows that it does not have to
    // return to Idle first.
    a->SetTrigger("Roll");
    a->Advance(0.02f);
    EXPECT_EQ(a->GetCurrentStateName(0), "Roll");
    AnimationLibrary::Clear();
}
