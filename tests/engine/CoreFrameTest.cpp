// The frame by stage, the scene's services, and pooled objects whose routines stop when they hide.
#include "CoreTestSupport.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/nav/PathService.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace coretest;

namespace {

// Notes every callback and every resume of its three routines.
class StageRecorder : public ComponentOf<StageRecorder, Recorder> {
  public:
    using ComponentOf<StageRecorder, Recorder>::ComponentOf;
    // The base Start is called first so the recorder still makes its own note. StartRoutine runs
    // each routine at once up to its first wait, so all three are already waiting when Start
    // returns.
    void Start() override {
        Recorder::Start();
        StartRoutine(Each(WaitKind::FixedStep));
        StartRoutine(Each(WaitKind::Frame));
        StartRoutine(Each(WaitKind::EndOfFrame));
    }
    // The note follows the await, so its place in the journal shows the stage at which that kind
    // of wait was resumed. The loop then waits again at once, which gives one note per resume.
    Routine Each(WaitKind kind) {
        while (true) {
            if (kind == WaitKind::FixedStep) {
                co_await WaitFixedStep();
                Note("routine.FixedStep");
            } else if (kind == WaitKind::Frame) {
                co_await NextFrame();
                Note("routine.NextFrame");
            } else {
                co_await WaitEndOfFrame();
                Note("routine.EndOfFrame");
            }
        }
    }
};

// Reaches its services from Awake, as components do.
class ServiceUser : public ComponentOf<ServiceUser> {
  public:
    // The addresses are kept as Awake saw them, so a test can later compare them with what the
    // scene hands out.
    void Awake() override {
        Scene& s = *gameObject()->scene();
        physics = &s.Service<Physics2D>();
        paths = &s.Service<PathService>();
        ui = &s.Service<UiSystem>();
    }
    Physics2D* physics = nullptr;
    PathService* paths = nullptr;
    UiSystem* ui = nullptr;
};

// Counts the resumes of its routine. The routine is started from OnEnable and not from Start,
// because Start runs once in a component's life and a pooled object needs a new routine each time
// it is shown.
class Pulse : public ComponentOf<Pulse> {
  public:
    void OnEnable() override { StartRoutine(Beat()); }
    Routine Beat() {
        while (true) {
            // Waiting comes before counting, so starting the routine adds nothing by itself: three
            // frames give 3 beats, not 4.
            co_await NextFrame();
            ++beats;
        }
    }
    int beats = 0;
};

// Overrides Update without a ComponentOf of its own: still updated.
class LateComer : public Recorder {
  public:
    using Recorder::Recorder;
    void Update() override { ++updates; }
    int updates = 0;
};

}  // namespace

using FrameTest = CoreTest;

TEST_F(FrameTest, StagesRunByNameInTheDocumentedOrder) {
    Journal& j = journal;
    scene().CreateObject("O")->AddComponent<StageRecorder>(&j, "R");
    // The listener, the hooks and the recorder all write to one journal, which is how their
    // interleaving becomes visible. The hooks are added in the reverse of their order in the
    // frame, so the expected order cannot come from the order of registration.
    app->SetStageListener([&j](FrameStage stage) { j.push_back(FrameStageName(stage)); });
    app->AddHook(FrameHook::EndOfFrame, [&j] { j.push_back("hook.EndOfFrame"); });
    app->AddHook(FrameHook::AfterLateUpdate, [&j] { j.push_back("hook.AfterLateUpdate"); });
    app->AddHook(FrameHook::AfterUpdate, [&j] { j.push_back("hook.AfterUpdate"); });
    app->AddHook(FrameHook::AfterPlatformInput, [&j] { j.push_back("hook.AfterPlatformInput"); });
    // This frame brings the one-time Start and covers only 1/60 s, less than a 0.02 s physics
    // step. Its entries are dropped so that the list below describes a settled frame.
    app->RunFrame();
    j.clear();
    app->RunFrame();  // 2/60 s in all: one physics step in this frame
    Journal expected{"Input",
                     "hook.AfterPlatformInput",
                     "PathAnswers",
                     "PhysicsStep",
                     "R.FixedUpdate",
                     "routine.FixedStep",
                     "Update",
                     "R.Update",
                     "R.routine.NextFrame",
                     "hook.AfterUpdate",
                     "Animation",
                     "LateUpdate",
                     "R.LateUpdate",
                     "hook.AfterLateUpdate",
                     "Layout",
                     "EndOfFrame",
                     "R.routine.EndOfFrame",
                     "hook.EndOfFrame",
                     "Destroys"};
    // The routine's note carries the recorder's name.
    for (auto& e : expected)
        if (e == "routine.FixedStep") e = "R.routine.FixedStep";
    EXPECT_EQ(j, expected) << "the null backend skips Draw";
}

TEST_F(FrameTest, ServicesAreMadeInAFixedOrderAndReachableFromAwake) {
    // The whole list is compared, so adding, removing or moving a service means changing this list
    // too.
    const std::vector<std::string> order{"Physics2D",     "PathService", "AnimationSystem", "AudioSystem",
                                         "WorldRenderer", "UiSystem",    "HttpClient"};
    EXPECT_EQ(scene().ServiceCreationOrder(), order);
    auto* user = scene().CreateObject("User")->AddComponent<ServiceUser>();
    EXPECT_EQ(user->physics, &scene().Service<Physics2D>());
    EXPECT_EQ(user->paths, &scene().Service<PathService>());
    EXPECT_EQ(user->ui, UiSystem::Current());
    // Loaded scenes wake with their services in place too.
    ServiceUser* loaded = nullptr;
    // The build callback has run by the time LoadScene returns, so the pointer can be checked
    // right away. scene() is asked again for the comparison below, since the service has to belong
    // to the scene that is current after the load.
    app->LoadScene([&](Scene& s) { loaded = s.CreateObject("Loaded")->AddComponent<ServiceUser>(); });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->physics, &scene().Service<Physics2D>());
}

TEST_F(FrameTest, APooledObjectStopsItsRoutinesWhenHiddenAndStartsAfreshWhenShown) {
    GameObject* pooled = scene().CreateObject("Pooled");
    auto* sprite = pooled->AddComponent<SpriteRenderer>();
    auto* pulse = pooled->AddComponent<Pulse>();
    WorldRenderer& world = scene().Service<WorldRenderer>();
    app->RunFrames(3);
    EXPECT_EQ(pulse->beats, 3);
    EXPECT_EQ(pulse->RunningRoutineCount(), 1u);
    ASSERT_EQ(world.DrawOrder(), std::vector<Renderer2D*>{sprite});

    pooled->SetActive(false);
    // No frame runs between hiding and these two checks: SetActive itself has to stop the routine
    // and take the sprite out of the draw order.
    EXPECT_EQ(pulse->RunningRoutineCount(), 0u);
    EXPECT_TRUE(world.DrawOrder().empty());
    app->RunFrames(3);
    EXPECT_EQ(pulse->beats, 3) << "a hidden object's routines never resume";

    pooled->SetActive(true);
    EXPECT_EQ(pulse->RunningRoutineCount(), 1u) << "OnEnable started one new routine, the old one is gone";
    app->RunFrames(2);
    // The count goes on from 3, and two frames of one routine make 5. An old routine resumed
    // beside the new one would make 7.
    EXPECT_EQ(pulse->beats, 5);
    EXPECT_EQ(world.DrawOrder(), std::vector<Renderer2D*>{sprite});
    // The scene-wide count has to agree with the component's own, so a stopped routine may not
    // stay listed there.
    EXPECT_EQ(scene().Routines().RunningCount(), 1u);
}

TEST_F(FrameTest, ToggledRenderersKeepTheirPlaceRulesAndASubclassWithoutItsOwnCloneIsUpdated) {
    WorldRenderer& world = scene().Service<WorldRenderer>();
    std::vector<GameObject*> objects;
    std::vector<Renderer2D*> sprites;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(scene().CreateObject(std::string("S").append(std::to_string(i))));
        sprites.push_back(objects.back()->AddComponent<SpriteRenderer>());
    }
    // Hide most (the list squeezes its holes), then show one again: it draws last, as newly enabled.
    for (int i = 0; i < 30; ++i) objects[i]->SetActive(false);
    objects[5]->SetActive(true);
    // Sprites 30 to 39 were not toggled and keep their order; with sprite 5 behind them, 11
    // renderers are expected.
    std::vector<Renderer2D*> expected(sprites.begin() + 30, sprites.end());
    expected.push_back(sprites[5]);
    EXPECT_EQ(world.DrawOrder(), expected);

    auto* late = scene().CreateObject("Late")->AddComponent<LateComer>();
    app->RunFrames(2);
    // The object is added between frames and started in the first of the two, so each frame gives
    // one update.
    EXPECT_EQ(late->updates, 2);
}
