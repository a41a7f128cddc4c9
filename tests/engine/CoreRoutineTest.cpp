// Routine waits at time scale 1 and 0, nesting, futures, stopping, and the owner's life.
#include <functional>
#include <stdexcept>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace coretest;

namespace {

// Each value picks one branch of WaitOnce. A new kind of wait needs a value here, a branch there
// and its rows in the list of cases.
enum class Wait {
    NextFrame,
    Seconds1,
    Seconds0,
    RealSeconds1,
    FixedStep,
    Until,
    EndOfFrame,
    ChildSeconds1,
    Future
};

// Runs one wait and records the frame in which it resumed.
class Waiter : public ComponentOf<Waiter> {
  public:
    // Raises steps once before the wait and once after it, so 1 means waiting and 2 means
    // finished. The two frame numbers let a test measure the length of the wait in frames.
    Routine WaitOnce(Wait kind) {
        startedFrame = Time::frameCount();
        ++steps;
        switch (kind) {
            case Wait::NextFrame:
                co_await NextFrame();
                break;
            case Wait::Seconds1:
                co_await WaitSeconds(1.0f);
                break;
            case Wait::Seconds0:
                co_await WaitSeconds(0.0f);
                break;
            case Wait::RealSeconds1:
                co_await WaitRealSeconds(1.0f);
                break;
            case Wait::FixedStep:
                co_await WaitFixedStep();
                break;
            case Wait::Until:
                // The condition reads a member through the component, which works because a
                // routine is stopped together with its owner.
                co_await WaitUntil([this] { return isReady; });
                break;
            case Wait::EndOfFrame:
                co_await WaitEndOfFrame();
                break;
            case Wait::ChildSeconds1:
                // The child is the same function on the same component, so it shares the counters:
                // steps is already 2 when the child waits. Both levels write resumedFrame, the
                // parent last.
                co_await WaitOnce(Wait::Seconds1);
                break;
            case Wait::Future:
                value = co_await promise.GetFuture();
                break;
        }
        resumedFrame = Time::frameCount();
        ++steps;
    }
    // Counts before it waits, so starting it gives 1 tick at once and each frame adds one more.
    Routine Forever() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Child(Journal* j) {
        j->push_back("child begins");
        co_await NextFrame();
        j->push_back("child ends");
    }
    // Together with Child it writes four entries, whose order shows that the child starts inside
    // the await and that the parent goes on only after the child's last line.
    Routine Parent(Journal* j) {
        j->push_back("parent begins");
        co_await Child(j);
        j->push_back("parent goes on");
    }
    Routine Until(bool* flag) {
        // The lambda refers to the parameter itself, which is stored in the routine's frame and so
        // lasts as long as the wait does. The bool it points to belongs to the caller and has to
        // live just as long.
        co_await WaitUntil([&flag] { return *flag; });
        resumedFrame = Time::frameCount();
    }
    Routine EndOfFrame(Journal* j) {
        co_await WaitEndOfFrame();
        j->push_back("end of frame");
    }
    Routine AwaitFuture(Future<int> f) {
        // A failed future throws out of this await, so neither value nor steps changes and the
        // routine ends here.
        value = co_await f;
        ++steps;
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
    Routine StopsItself() {
        // This first wait lets StartRoutine return, so the caller can store the handle in self
        // before it is used below.
        co_await NextFrame();
        ++steps;
        // Stopping does not cut off code that is running: control comes back here, and the routine
        // ends at the following await. The second increment is not reached.
        StopRoutine(self);
        co_await NextFrame();
        ++steps;
    }
    Routine WaitsFor(RoutineHandle other) {
        co_await other;
        resumedFrame = Time::frameCount();
    }

    // -1 stands for "not yet"; the tests run frames for as long as resumedFrame is negative.
    int64_t startedFrame = -1;
    int64_t resumedFrame = -1;
    bool isReady = false;
    Promise<int> promise;
    int steps = 0;
    int ticks = 0;
    int value = 0;
    RoutineHandle self;
};

// Sets a flag when the routine frame holding it is destroyed.
struct Sentinel {
    // Points to a bool of the test, which outlives the routine frame and can still be read once
    // the frame is gone.
    bool* isGone;
    ~Sentinel() { *isGone = true; }
};

class Holder : public ComponentOf<Holder> {
  public:
    // Loops without end, so its local is destroyed only when the frame itself is freed. This lets
    // a test tell a freed routine from one that is merely no longer resumed.
    Routine Hold(bool* isGone) {
        Sentinel s{isGone};
        while (true) co_await NextFrame();
    }
};

// Like a dialog that asks a service and reloads itself when told: its own Ref goes into the callback
// handed to the awaited child routine.
class Asker : public ComponentOf<Asker> {
  public:
    // Takes the callback by value, so the child's frame owns a copy of it, along with the Ref
    // captured inside, for as long as it waits.
    Routine Check(std::function<void()> action, Future<int> answer) {
        co_await answer;
        if (action) action();
    }
    // While it waits, the owner's Ref is held several times over: by me, by the copy in the
    // lambda, and by the copy passed on to Check. All of them have to be released however the
    // routine ends.
    Routine AskThenReload(Future<int> answer) {
        Ref<Asker> me(this);
        std::function<void()> reload = [me] {
            // The Ref is asked at the time of the call, so the callback does nothing if the
            // component has gone in the meantime.
            if (Asker* a = me.Get()) ++a->reloads;
        };
        co_await Check(reload, answer);
    }
    int reloads = 0;
};

struct WaitCase {
    const char* name;
    Wait kind;
    // Set after one ordinary frame and just before the routine starts, so it applies to the whole
    // wait.
    float timeScale;
    int64_t framesToResume;  // -1: does not resume within 200 frames
};

class RoutineWaitTest : public CoreTest, public testing::WithParamInterface<WaitCase> {};

}  // namespace

TEST_P(RoutineWaitTest, ResumesAfterTheExpectedNumberOfFrames) {
    const WaitCase& c = GetParam();
    auto* w = scene().CreateObject("W")->AddComponent<Waiter>();
    app->RunFrame();
    Time::SetTimeScale(c.timeScale);
    w->StartRoutine(w->WaitOnce(c.kind));
    // The nested case counts two because parent and child have each run their first part on the
    // same component.
    EXPECT_EQ(w->steps, c.kind == Wait::ChildSeconds1 ? 2 : 1)
        << "the body runs at once up to its first wait";
    int64_t startedFrame = w->startedFrame;
    // The condition and the promise are fulfilled only after the start, so these two kinds really
    // have to wait. The other kinds do not read them.
    w->isReady = true;
    w->promise.SetValue(5);
    // The limit lies well above the longest finite case of 120 frames, and it ends the loop for
    // the paused cases, which do not resume.
    for (int i = 0; i < 200 && w->resumedFrame < 0; ++i) app->RunFrame();
    if (c.framesToResume < 0)
        EXPECT_EQ(w->resumedFrame, -1);
    else
        EXPECT_EQ(w->resumedFrame - startedFrame, c.framesToResume);
}

// Frames last 1/60 s, so one scaled second takes 60 frames at full speed, 120 at half speed, and
// does not pass at scale 0. Real seconds take 60 frames even when paused. The last argument makes
// each row's name part of its test's name.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    testing::Values(
        WaitCase{"NextFrame", Wait::NextFrame, 1.0f, 1},
        WaitCase{"NextFramePaused", Wait::NextFrame, 0.0f, 1}, WaitCase{"Seconds", Wait::Seconds1, 1.0f, 60},
        WaitCase{"SecondsHalfSpeed", Wait::Seconds1, 0.5f, 120},
        WaitCase{"SecondsPaused", Wait::Seconds1, 0.0f, -1}, WaitCase{"ZeroSeconds", Wait::Seconds0, 1.0f, 1},
        WaitCase{"RealSeconds", Wait::RealSeconds1, 1.0f, 60},
        WaitCase{"RealSecondsPaused", Wait::RealSeconds1, 0.0f, 60},
        // After one frame 1/60 s waits in the accumulator; the next frame makes a step.
        WaitCase{"FixedStep", Wait::FixedStep, 1.0f, 1},
        WaitCase{"FixedStepPaused", Wait::FixedStep, 0.0f, -1}, WaitCase{"Until", Wait::Until, 1.0f, 1},
        WaitCase{"UntilPaused", Wait::Until, 0.0f, 1}, WaitCase{"EndOfFrame", Wait::EndOfFrame, 1.0f, 1},
        WaitCase{"EndOfFramePaused", Wait::EndOfFrame, 0.0f, 1},
        WaitCase{"ChildRoutine", Wait::ChildSeconds1, 1.0f, 60},
        WaitCase{"ChildRoutinePaused", Wait::ChildSeconds1, 0.0f, -1},
        WaitCase{"Future", Wait::Future, 1.0f, 1}, WaitCase{"FuturePaused", Wait::Future, 0.0f, 1}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

using RoutineTest = CoreTest;

TEST_F(RoutineTest, AScaledWaitBegunWhilePausedCountsOnlyAfterTheResume) {
    auto* w = scene().CreateObject("W")->AddComponent<Waiter>();
    app->RunFrame();
    Time::SetTimeScale(0.0f);
    w->StartRoutine(w->WaitOnce(Wait::Seconds1));
    app->RunFrames(100);
    EXPECT_EQ(w->resumedFrame, -1);
    Time::SetTimeScale(1.0f);
    // The count starts at the moment time runs again. The 100 paused frames must not shorten the
    // wait: a full 60 frames are still due.
    int64_t resumeFrame = Time::frameCount();
    for (int i = 0; i < 200 && w->resumedFrame < 0; ++i) app->RunFrame();
    EXPECT_EQ(w->resumedFrame - resumeFrame, 60);
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheParentGoesOnWhenItEnds) {
    Journal& j = journal;
    auto* w = scene().CreateObject("W")->AddComponent<Waiter>();
    RoutineHandle h = w->StartRoutine(w->Parent(&j));
    EXPECT_EQ(j, (Journal{"parent begins", "child begins"}));
    EXPECT_TRUE(h.IsRunning());
    // One frame is enough for both levels: the child ends, and the parent goes on and ends within
    // the same frame.
    app->RunFrame();
    EXPECT_EQ(j, (Journal{"parent begins", "child begins", "child ends", "parent goes on"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameAfterTheConditionHolds) {
    bool flag = false;
    auto* w = scene().CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Until(&flag));
    app->RunFrames(5);
    EXPECT_EQ(w->resumedFrame, -1);
    flag = true;
    app->RunFrame();
    // The frame number still reads as that of the frame just run, so equality means the routine
    // was resumed in the first frame that found the flag set.
    EXPECT_EQ(w->resumedFrame, Time::frameCount());
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
    Journal& j = journal;
    GameObject* o = scene().CreateObject("O");
    o->AddComponent<Recorder>(&j, "R");
    auto* w = o->AddComponent<Waiter>();
    // Uses up the recorder's Start and leaves 1/60 s towards physics, so that the next frame has
    // exactly one FixedUpdate in the expected list.
    app->RunFrame();
    j.clear();
    w->StartRoutine(w->EndOfFrame(&j));
    app->RunFrame();
    EXPECT_EQ(j, (Journal{"R.FixedUpdate", "R.Update", "R.LateUpdate", "end of frame"}));
}

TEST_F(RoutineTest, FutureValueArrivesInTheRoutineAndAFailedFutureEndsItWithALog) {
    LogCapture log;
    auto* w = scene().CreateObject("W")->AddComponent<Waiter>();
    Promise<int> ok;
    Promise<int> bad;
    w->StartRoutine(w->AwaitFuture(ok.GetFuture()));
    RoutineHandle failing = w->StartRoutine(w->AwaitFuture(bad.GetFuture()));
    app->RunFrames(3);
    EXPECT_EQ(w->steps, 0);
    ok.SetValue(42);
    bad.SetException(std::make_exception_ptr(std::runtime_error("network down")));
    app->RunFrame();
    EXPECT_EQ(w->value, 42);
    // Two routines were waiting on the same component, but only the one with a value gets past its
    // await, hence 1 and not 2.
    EXPECT_EQ(w->steps, 1);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(log.Contains("network down", LogLevel::Error));

    // No frame is run between this start and the check, so the value has to arrive while
    // StartRoutine is still running.
    w->StartRoutine(w->AwaitFuture(Future<int>::FromValue(7)));
    EXPECT_EQ(w->value, 7) << "a ready future does not wait";
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndOthersGoOn) {
    LogCapture log;
    auto* w = scene().CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Forever());
    RoutineHandle broken = w->StartRoutine(w->Throws());
    app->RunFrames(3);
    EXPECT_FALSE(broken.IsRunning());
    // One tick at the start and one in each of the 3 frames: the exception in the neighbouring
    // routine, thrown in the first of them, costs no tick.
    EXPECT_EQ(w->ticks, 4);
    EXPECT_TRUE(log.Contains("Exception in routine of Waiter on 'W': routine broke", LogLevel::Error));
}

TEST_F(RoutineTest, StoppingWorksMidWaitFromInsideAndIsANoOpWhenFinished) {
    auto* w = scene().CreateObject("W")->AddComponent<Waiter>();
    RoutineHandle forever = w->StartRoutine(w->Forever());
    app->RunFrames(2);
    w->StopRoutine(forever);
    EXPECT_FALSE(forever.IsRunning());
    app->RunFrames(2);
    // One tick at the start and two before the stop make 3; the two frames after it add none.
    EXPECT_EQ(w->ticks, 3);

    RoutineHandle done = w->StartRoutine(w->WaitOnce(Wait::NextFrame));
    app->RunFrame();
    EXPECT_FALSE(done.IsRunning());
    // Three handles with nothing to stop: a finished routine, an empty handle and one that was
    // stopped before. Each call must be harmless.
    w->StopRoutine(done);
    w->StopRoutine(RoutineHandle{});
    w->StopRoutine(forever);

    // WaitOnce has raised the shared counter to 2, so it is reset before the next part counts with
    // it.
    w->steps = 0;
    w->self = w->StartRoutine(w->StopsItself());
    app->RunFrames(3);
    EXPECT_EQ(w->steps, 1) << "a routine that stops itself ends at its next wait";
    EXPECT_FALSE(w->self.IsRunning());
    EXPECT_EQ(w->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesAfterItEnds) {
    auto* w = scene().CreateObject("W")->AddComponent<Waiter>();
    auto* other = scene().CreateObject("Other")->AddComponent<Waiter>();
    RoutineHandle slow = other->StartRoutine(other->WaitOnce(Wait::Seconds1));
    w->StartRoutine(w->WaitsFor(slow));
    // Half of the 60 frames the other routine needs, so neither may have ended yet. The 40 frames
    // that follow go past its end with room to spare.
    app->RunFrames(30);
    EXPECT_EQ(w->resumedFrame, -1);
    app->RunFrames(40);
    ASSERT_GE(other->resumedFrame, 0);
    EXPECT_GE(w->resumedFrame, other->resumedFrame);
    // Resuming in the same frame or in the next one is accepted; the order in which the two are
    // resumed is not fixed here.
    EXPECT_LE(w->resumedFrame, other->resumedFrame + 1);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodAndFreesTheirFrames) {
    bool isGone = false;
    GameObject* o = scene().CreateObject("O");
    auto* w = o->AddComponent<Waiter>();
    auto* holder = o->AddComponent<Holder>();
    w->StartRoutine(w->Forever());
    holder->StartRoutine(holder->Hold(&isGone));
    app->RunFrame();
    int ticks = w->ticks;
    o->SetActive(false);
    app->RunFrame();
    // Checked after a frame has run and before the object is shown again, so the routine's frame
    // must be freed by hiding alone, not by a later restart.
    EXPECT_TRUE(isGone);
    o->SetActive(true);
    app->RunFrames(3);
    EXPECT_EQ(w->ticks, ticks) << "a re-enabled object does not resume old routines";
    w->StartRoutine(w->Forever());
    app->RunFrame();
    // The new routine ticks once at its start and once in the frame. An old one coming back to
    // life would make it 3.
    EXPECT_EQ(w->ticks, ticks + 2);
}

TEST_F(RoutineTest, DestroyStopsTheRoutinesOfTheObject) {
    bool isGone = false;
    GameObject* o = scene().CreateObject("O");
    auto* holder = o->AddComponent<Holder>();
    holder->StartRoutine(holder->Hold(&isGone));
    app->RunFrame();
    GameObject::Destroy(o);
    // Destroy is deferred, so the flag can be expected only after this frame's sweep.
    app->RunFrame();
    EXPECT_TRUE(isGone);
    EXPECT_EQ(scene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
    LogCapture log;
    GameObject* o = scene().CreateObject("O");
    auto* w = o->AddComponent<Waiter>();
    o->SetActive(false);
    RoutineHandle h = w->StartRoutine(w->WaitOnce(Wait::NextFrame));
    EXPECT_FALSE(h.IsRunning());
    // The routine object was made by the call to WaitOnce, yet its body has not run: nothing
    // executes until StartRoutine accepts it, and here it refuses.
    EXPECT_EQ(w->steps, 0);
    EXPECT_TRUE(log.Contains("inactive", LogLevel::Warning));
}

// A pool taking an object back or a role cut off mid-action starts a routine from its disable hook;
// when the scene ends, that routine is simply not started, with no warning.
class StartsOnDisable : public ComponentOf<StartsOnDisable> {
  public:
    // Kept outside, since the component is gone with the scene.
    RoutineHandle* handle = nullptr;
    // Writes through the pointer without a check, so handle must be set before the component is
    // disabled for the first time, and its target must outlive the scene's contents.
    void OnDisable() override { *handle = StartRoutine(Tick()); }
    Routine Tick() { co_await NextFrame(); }
};

TEST_F(RoutineTest, ARoutineAskedForWhileTheSceneEndsIsDroppedWithoutAWarning) {
    GameObject* o = scene().CreateObject("O");
    RoutineHandle handle;
    o->AddComponent<StartsOnDisable>()->handle = &handle;
    app->RunFrame();
    LogCapture log;
    // Clearing disables the component on its way out, so OnDisable asks for the routine while the
    // scene is ending.
    scene().Clear();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scene().Routines().RunningCount(), 0u);
    EXPECT_FALSE(log.Contains("cannot start", LogLevel::Warning));
}

// The owner's life token is held once per Ref: a routine that ends, is stopped mid-wait or is torn down
// with the scene lets go of exactly what its frame took.
TEST_F(RoutineTest, ARoutineFrameLetsGoOfItsOwnersLifeTokenOnceHoweverItEnds) {
    enum class End { Answered, Hidden, SceneCleared };
    for (End end : {End::Answered, End::Hidden, End::SceneCleared}) {
        SCOPED_TRACE(static_cast<int>(end));
        GameObject* o = scene().CreateObject("Asker");
        auto* asker = o->AddComponent<Asker>();
        // A shared copy of the token, so it can still be read when the component no longer exists.
        std::shared_ptr<ObjectLife> life = asker->Life();
        // Taken after the copy above, so this test's own share is part of the number that has to
        // be reached again later.
        const long before = life.use_count();
        Promise<int> answer;
        asker->StartRoutine(asker->AskThenReload(answer.GetFuture()));
        app->RunFrame();
        EXPECT_GT(life.use_count(), before) << "the waiting frame holds the owner's Ref";
        if (end == End::Answered) {
            answer.SetValue(1);
            app->RunFrames(2);
            EXPECT_EQ(asker->reloads, 1);
        } else if (end == End::Hidden) {
            o->SetActive(false);
            app->RunFrame();
        } else {
            // From here on o and asker point to destroyed objects, so the checks below for this
            // case use the token alone.
            scene().Clear();
        }
        EXPECT_EQ(scene().Routines().RunningCount(), 0u);
        if (end != End::SceneCleared) {
            // Equality catches both kinds of mistake: a Ref that is not released leaves the count
            // higher, and one released twice leaves it lower.
            EXPECT_EQ(life.use_count(), before);
            EXPECT_TRUE(life->isAlive);
            // The owner survived these two endings, so it is destroyed here. That lets the last
            // check hold for all three cases and leaves no object behind for the next round.
            GameObject::Destroy(o);
            app->RunFrame();
        } else {
            EXPECT_EQ(life.use_count(), 1) << "only this test's copy is left";
        }
        EXPECT_FALSE(life->isAlive);
    }
}
