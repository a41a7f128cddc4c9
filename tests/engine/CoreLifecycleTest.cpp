// Lifecycle order, activation, deferred destroy and exception boundaries of the scene.
#include <stdexcept>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace coretest;

namespace {

// Makes a new recorded object during its first Update.
class Spawner : public ComponentOf<Spawner> {
  public:
    Spawner() = default;
    explicit Spawner(Journal* j) : journal(j) {}
    // Runs its body once; later frames return at the flag. Without it, every frame would add
    // another object named "Spawned" and the counts in the journal would no longer be those of a
    // single recorder.
    void Update() override {
        if (hasSpawned) return;
        hasSpawned = true;
        // Noted before the object is made, because the new recorder writes its Awake and OnEnable
        // from inside AddComponent. The test relies on those two entries following this one
        // directly.
        journal->push_back("Spawner.Update");
        GameObject* o = gameObject()->scene()->CreateObject("Spawned");
        o->AddComponent<Recorder>(journal, "Spawned");
    }
    // Has to be set before the first Update, which writes through it without a check.
    Journal* journal = nullptr;
    bool hasSpawned = false;
};

// Throws from the one callback whose name equals phase and lets the others pass, so a test can
// place a failure at an exact point of the lifecycle.
class Thrower : public ComponentOf<Thrower> {
  public:
    Thrower() = default;
    explicit Thrower(std::string when) : phase(std::move(when)) {}
    void Awake() override { ThrowIf("Awake"); }
    void Start() override { ThrowIf("Start"); }
    void Update() override { ThrowIf("Update"); }
    void ThrowIf(const std::string& now) {
        // The callback's name is part of the message, so the log shows which call threw.
        if (now == phase) throw std::runtime_error("boom in " + now);
    }
    std::string phase;
};

// On its destruction gives its children to a keeper outside the tree, as a shared pool takes back
// its objects; notes what it sees of the keeper and of itself.
class Handover : public ComponentOf<Handover> {
  public:
    void OnDestroy() override {
        // Both result pointers may be null: the second Handover in the test sets only its keeper.
        if (isSelfGoing) *isSelfGoing = gameObject()->IsBeingDestroyed();
        bool isKeeperGone = keeper->IsBeingDestroyed();
        if (isKeeperGoing) *isKeeperGoing = isKeeperGone;
        // A keeper that is going away too must not receive the children, as they would only move
        // from one dying tree to another.
        if (isKeeperGone) return;
        // Index 0 is right on each pass because SetParent takes the child out of this list and the
        // next one moves up. A loop with a rising index would skip every second child.
        while (gameObject()->transform()->childCount() > 0)
            gameObject()->transform()->GetChild(0)->SetParent(keeper->transform());
    }
    // Must be set before the object is destroyed, since OnDestroy reads it without a check.
    GameObject* keeper = nullptr;
    // Written on destruction, so they live with the test, not with the component.
    bool* isSelfGoing = nullptr;
    bool* isKeeperGoing = nullptr;
};

class Counter : public ComponentOf<Counter> {
  public:
    void Update() override { ++updates; }
    int updates = 0;
};

}  // namespace

using LifecycleTest = CoreTest;

TEST_F(LifecycleTest, LoadedSceneWakesEverythingBeforeAnyStartAndStartsBeforeUpdates) {
    Journal& j = journal;
    app->LoadScene([&](Scene& s) {
        s.CreateObject("A")->AddComponent<Recorder>(&j, "A");
        GameObject* b = s.CreateObject("B");
        b->AddComponent<Recorder>(&j, "B");
        s.CreateObject("C", b->transform())->AddComponent<Recorder>(&j, "C");
        // Checked inside the build callback, after the last AddComponent. Once LoadScene has
        // returned, the objects may already be awake and the check would prove nothing.
        EXPECT_TRUE(j.empty()) << "nothing may wake while the scene is being built";
    });
    app->RunFrames(2);

    // Comparing the latest Awake with the earliest Start covers all nine pairs of the three
    // objects in one check.
    int lastAwake = std::max({IndexOf(j, "A.Awake"), IndexOf(j, "B.Awake"), IndexOf(j, "C.Awake")});
    int firstStart = std::min({IndexOf(j, "A.Start"), IndexOf(j, "B.Start"), IndexOf(j, "C.Start")});
    // IndexOf gives -1 for a missing entry, which would pass the "less than" checks below, so the
    // entry has to be shown to exist first.
    ASSERT_GE(IndexOf(j, "A.Awake"), 0);
    EXPECT_LT(lastAwake, firstStart);
    EXPECT_LT(IndexOf(j, "A.Awake"), IndexOf(j, "A.OnEnable"));
    for (const char* n : {"A", "B", "C"}) {
        std::string name(n);
        EXPECT_LT(IndexOf(j, name + ".Start"), IndexOf(j, name + ".Update"));
        EXPECT_LT(IndexOf(j, name + ".Start"), IndexOf(j, name + ".FixedUpdate"));
        EXPECT_EQ(CountOf(j, name + ".Start"), 1);
        EXPECT_EQ(CountOf(j, name + ".Update"), 2);
    }
    // Frame 1 (1/60 s) runs no physics step; frame 2 reaches 0.033 s and runs one.
    EXPECT_EQ(CountOf(j, "A.FixedUpdate"), 1);
}

// The new object's Awake and OnEnable are expected straight after the spawning note, inside the
// same Update. Which frame its first Update falls in is left open; the test only demands that
// Start comes before both Update and LateUpdate.
TEST_F(LifecycleTest, ObjectMadeDuringAFrameWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Journal& j = journal;
    scene().CreateObject("S")->AddComponent<Spawner>(&j);
    app->RunFrames(2);

    int spawn = IndexOf(j, "Spawner.Update");
    ASSERT_GE(spawn, 0);
    EXPECT_EQ(IndexOf(j, "Spawned.Awake"), spawn + 1);
    EXPECT_EQ(IndexOf(j, "Spawned.OnEnable"), spawn + 2);
    int start = IndexOf(j, "Spawned.Start");
    ASSERT_GT(start, spawn);
    int firstUpdate = IndexOf(j, "Spawned.Update");
    int firstLate = IndexOf(j, "Spawned.LateUpdate");
    ASSERT_GE(firstUpdate, 0);
    EXPECT_LT(start, firstUpdate);
    EXPECT_LT(start, firstLate);
    EXPECT_EQ(CountOf(j, "Spawned.Start"), 1);
}

TEST_F(LifecycleTest, DeactivationReachesActiveDescendantsOnlyAndReactivationEnablesThemAgain) {
    Journal& j = journal;
    GameObject* parent = scene().CreateObject("P");
    parent->AddComponent<Recorder>(&j, "P");
    GameObject* child = scene().CreateObject("C", parent->transform());
    child->AddComponent<Recorder>(&j, "C");
    GameObject* hidden = scene().CreateObject("H", parent->transform());
    // Switched off before the recorder is added; on an active object in the running scene,
    // AddComponent would wake it at once.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(&j, "H");
    app->RunFrame();
    EXPECT_EQ(IndexOf(j, "H.Awake"), -1) << "an inactive object does not wake";

    j.clear();
    parent->SetActive(false);
    // The parent is told before the child. H is not in the list because it has not been enabled
    // yet, so there is nothing to disable.
    EXPECT_EQ(j, (Journal{"P.OnDisable", "C.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // Hiding the parent leaves the child's own switch alone. That is why showing the parent again
    // brings C back but not H, whose own switch is off.
    EXPECT_TRUE(child->activeSelf());
    app->RunFrame();
    EXPECT_EQ(CountOf(j, "C.Update"), 0);

    j.clear();
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"P.OnEnable", "C.OnEnable"}));
    app->RunFrame();
    EXPECT_EQ(CountOf(j, "C.Start"), 0) << "Start runs once in a component's life";
    EXPECT_EQ(CountOf(j, "C.Update"), 1);

    j.clear();
    hidden->SetActive(true);
    // The first activation makes up for the Awake that was held back, and it does so within
    // SetActive, before a frame runs.
    EXPECT_EQ(j, (Journal{"H.Awake", "H.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    Journal& j = journal;
    GameObject* off = scene().CreateObject("Off");
    off->SetActive(false);
    GameObject* o = scene().CreateObject("O");
    o->AddComponent<Recorder>(&j, "O");
    // Drops the notes made when the recorder woke, so only the effect of the reparenting is left
    // to compare.
    j.clear();
    o->transform()->SetParent(off->transform());
    EXPECT_EQ(j, (Journal{"O.OnDisable"}));
    EXPECT_FALSE(o->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartWaitsForItsEnable) {
    Journal& j = journal;
    GameObject* o = scene().CreateObject("O");
    auto* r = o->AddComponent<Recorder>(&j, "R");
    // The recorder was already awake and enabled from AddComponent, so this call yields the single
    // OnDisable counted below. No frame has run yet, so its Start is still owed and comes only
    // after the enable.
    r->SetEnabled(false);
    app->RunFrames(2);
    EXPECT_EQ(CountOf(j, "R.Start"), 0);
    EXPECT_EQ(CountOf(j, "R.Update"), 0);
    EXPECT_EQ(CountOf(j, "R.OnDisable"), 1);
    r->SetEnabled(true);
    app->RunFrame();
    EXPECT_EQ(CountOf(j, "R.Start"), 1);
    EXPECT_EQ(CountOf(j, "R.Update"), 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    Journal& j = journal;
    GameObject* parent = scene().CreateObject("Parent");
    parent->AddComponent<Recorder>(&j, "P");
    GameObject* child = scene().CreateObject("Kid", parent->transform());
    child->AddComponent<Recorder>(&j, "K");
    // The refs are taken while both objects live. After the sweep the raw pointers must not be
    // followed, whereas a Ref can still be asked and then gives null.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> kidRecorder(child->GetComponent<Recorder>());
    app->RunFrame();

    j.clear();
    GameObject::Destroy(parent);
    // Destroy only queues: until the next frame the object is alive, its child can be found, and
    // not even OnDisable has been called.
    EXPECT_TRUE(parentRef.IsAlive());
    EXPECT_EQ(scene().Find("Kid"), child);
    EXPECT_TRUE(j.empty());

    app->RunFrame();
    EXPECT_FALSE(parentRef.IsAlive());
    EXPECT_FALSE(kidRecorder.IsAlive());
    EXPECT_EQ(kidRecorder.Get(), nullptr);
    EXPECT_EQ(scene().Find("Kid"), nullptr);
    // The sweep comes at the end of that frame, after its update stage, so the update has to be
    // withheld on account of the queued destroy alone.
    EXPECT_EQ(CountOf(j, "P.Update"), 0) << "a destroyed object gets no more updates";
    EXPECT_LT(IndexOf(j, "P.OnDisable"), IndexOf(j, "P.OnDestroy"));
    EXPECT_GE(IndexOf(j, "K.OnDestroy"), 0);
    // Only the parent was passed to Destroy, so a count of zero shows that the child went with it.
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, AChildMovedOutByItsParentsOnDestroyLivesOnUntouched) {
    Journal& j = journal;
    GameObject* keeper = scene().CreateObject("Keeper");
    GameObject* holder = scene().CreateObject("Holder");
    GameObject* panel = scene().CreateObject("Panel", holder->transform());
    auto* handover = panel->AddComponent<Handover>();
    handover->keeper = keeper;
    // Both flags start as the opposite of what is expected, so a Handover whose OnDestroy did not
    // run would fail the test.
    bool isPanelGoing = false;
    bool isKeeperGoing = true;
    handover->isSelfGoing = &isPanelGoing;
    handover->isKeeperGoing = &isKeeperGoing;
    GameObject* tile = scene().CreateObject("Tile", panel->transform());
    tile->AddComponent<Recorder>(&j, "T");
    auto* counter = tile->AddComponent<Counter>();
    app->RunFrame();
    EXPECT_FALSE(tile->IsBeingDestroyed());

    j.clear();
    GameObject::Destroy(holder);
    // The mark reaches down two levels, from Holder through Panel to Tile. Moving Tile out during
    // the sweep therefore has to lift a mark that is already set.
    EXPECT_TRUE(tile->IsBeingDestroyed()) << "queued with its ancestor";
    app->RunFrame();
    EXPECT_TRUE(isPanelGoing);
    EXPECT_FALSE(isKeeperGoing);
    EXPECT_EQ(scene().Find("Holder"), nullptr);
    // The path shows the new parent, and the pointer shows that it is the same object and not a
    // copy.
    ASSERT_EQ(scene().Find("Keeper/Tile"), tile);
    EXPECT_EQ(CountOf(j, "T.OnDisable") + CountOf(j, "T.OnDestroy"), 0)
        << "the tile handed over is untouched";
    EXPECT_TRUE(tile->activeInHierarchy());
    // Read after the sweep, so the test does not depend on whether Tile was updated in the frame
    // in which it was still queued.
    int updates = counter->updates;
    app->RunFrame();
    EXPECT_EQ(counter->updates, updates + 1) << "it keeps running";

    // A keeper that goes away in the same sweep takes nothing: both go together.
    GameObject* second = scene().CreateObject("Second", keeper->transform());
    // The keeper is also this object's parent here, so both are marked by one Destroy and
    // OnDestroy leaves early. Keeper, Tile and Second then all go, which makes the final count
    // zero.
    second->AddComponent<Handover>()->keeper = keeper;
    GameObject::Destroy(keeper);
    app->RunFrame();
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    Journal& j = journal;
    GameObject* o = scene().CreateObject("O");
    auto* r = o->AddComponent<Recorder>(&j, "R");
    auto* c = o->AddComponent<Counter>();
    Ref<Recorder> ref(r);
    app->RunFrame();
    GameObject::Destroy(r);
    app->RunFrame();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->GetComponent<Counter>(), c);
    app->RunFrame();
    // One update for each of the three frames: removing the neighbouring component neither skips
    // nor repeats a call.
    EXPECT_EQ(c->updates, 3);
}

TEST_F(LifecycleTest, ThrowingGameCodeIsLoggedAndTheFrameGoesOn) {
    // The capture has to exist before the throwers are made, because the one for Awake throws
    // while AddComponent is still running.
    LogCapture log;
    for (const char* phase : {"Awake", "Start", "Update"})
        scene().CreateObject(phase)->AddComponent<Thrower>(phase);
    GameObject* o = scene().CreateObject("Counted");
    auto* counter = o->AddComponent<Counter>();
    app->RunFrames(3);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_TRUE(log.Contains("Exception in Awake of Thrower on 'Awake': boom in Awake", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Exception in Start of Thrower on 'Start'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Exception in Update of Thrower on 'Update'", LogLevel::Error));
    // Awake and Start throw once each and are not tried again, while Update is still called after
    // a throw and fails in each of the 3 frames, which makes 5 errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 1 + 1 + 3);
}

TEST_F(LifecycleTest, AThrowingHookDoesNotStopTheFrame) {
    LogCapture log;
    app->AddHook(FrameHook::AfterUpdate, [] { throw std::runtime_error("system failed"); });
    int late = 0;
    app->AddHook(FrameHook::AfterLateUpdate, [&] { ++late; });
    app->RunFrames(2);
    // The failing hook runs earlier in the same frame than this one, so 2 means that both frames
    // went on past the exception.
    EXPECT_EQ(late, 2);
    EXPECT_TRUE(log.Contains("system failed", LogLevel::Error));
}

TEST_F(LifecycleTest, TimeScaleZeroRunsNoPhysicsStep) {
    Journal& j = journal;
    scene().CreateObject("O")->AddComponent<Recorder>(&j, "R");
    Time::SetTimeScale(0.0f);
    // Update keeps running while scaled time stands still, so 30 frames give 30 updates and add
    // nothing towards a physics step. Were paused time saved up, the 50 steps expected below would
    // be exceeded.
    app->RunFrames(30);
    EXPECT_EQ(CountOf(j, "R.FixedUpdate"), 0);
    EXPECT_EQ(CountOf(j, "R.Update"), 30);
    Time::SetTimeScale(1.0f);
    app->RunFrames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(CountOf(j, "R.FixedUpdate"), 50);
}
