// A scene reload at a frame's end: the builder runs again, objects kept across reloads and the
// application's table stay, everything else ends (Refs empty, routines and replies dropped without a
// word), and the driver goes on.
#include <chrono>
#include <thread>

#include "CoreTestSupport.h"
#include "engine/app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "server/TestGameServer.h"

using namespace engine;

namespace {

// Sets a flag when the routine frame holding it is destroyed.
struct FrameEnd {
    // The flag belongs to the test, so it must outlive the routine's frame: the destructor writes
    // through this pointer whenever the frame ends.
    bool* isGone;
    ~FrameEnd() { *isGone = true; }
};

class Worker : public ComponentOf<Worker> {
  public:
    // Counts before it waits, so the first tick needs no frame to pass. It has no end of its own
    // and runs until its owner goes.
    Routine Tick() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // The wait is far longer than the few frames the test runs, so the frame can end there only by
    // being destroyed. Destroying a suspended coroutine runs the destructors of its locals, and
    // that is how end sets the flag.
    Routine WaitLong(bool* isGone) {
        FrameEnd end{isGone};
        co_await WaitSeconds(100.0f);
        ++resumes;
    }
    // The reply is stored before resumes goes up, so a test that sees resumes above 0 can read
    // reply.
    Routine Fetch(Future<HttpResponse> future) {
        reply = co_await future;
        ++resumes;
    }
    int ticks = 0;
    int resumes = 0;
    HttpResponse reply;
};

// Something process-wide that is not a component.
struct Account {
    std::string name;
};

class SceneReloadTest : public coretest::CoreTest {
  protected:
    // The builder of these tests: one worker object, one template, a game service on the worker.
    void Load() {
        // The application runs this lambda again on a reload, so builds counts the runs. It
        // captures the fixture and takes the scene as an argument, and so holds no pointer to an
        // object that a reload ends.
        app->LoadScene([this](Scene& scene) {
            ++builds;
            GameObject* o = scene.CreateObject("Built");
            Worker* w = o->AddComponent<Worker>();
            // This goes into the scene's own table, not the application's, so a reload must
            // replace the entry with the new worker.
            scene.GameServices().Put<Worker>(w);
            scene.CreateTemplate("Prefabs/Thing", "Thing");
        });
        app->RunFrame();
    }
    // Looks the worker up by name on every call, because a reload puts another object under that
    // name. Null if there is no such object.
    Worker* Built() {
        GameObject* o = scene().Find("Built");
        return o ? o->GetComponent<Worker>() : nullptr;
    }
    // Frames run until the condition holds or the wall clock passes the limit.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5.0) {
        // The condition is tested before the first frame, so one that already holds runs no frame.
        // The short sleep lets real time pass for replies that come from outside the frame loop.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    int builds = 0;
};

}  // namespace

TEST_F(SceneReloadTest, TheBuilderRunsAgainAtTheFramesEndAndOnlyKeptObjectsAndTheAppTableStay) {
    Load();
    Worker* old = Built();
    ASSERT_NE(old, nullptr);
    // After the reload old points to a destroyed worker and may not be followed. The Ref can still
    // be asked.
    Ref<Worker> oldRef(old);
    GameObject* keptObject = scene().CreateObject("Account");
    Worker* kept = keptObject->AddComponent<Worker>();
    scene().KeepAcrossReload(keptObject);
    kept->StartRoutine(kept->Tick());
    // The same type is now in both tables with different workers: the built one in the scene's,
    // the kept one here. The lookups after the reload tell the two tables apart.
    app->Services().Put<Worker>(kept);
    app->Services().Own(std::make_unique<Account>(Account{"someone"}));
    app->RunFrame();

    app->RequestSceneReload();
    app->RequestSceneReload();
    EXPECT_EQ(builds, 1) << "nothing happens before the frame's end";
    EXPECT_TRUE(oldRef.IsAlive());
    const int ticks = kept->ticks;
    app->RunFrame();
    EXPECT_EQ(builds, 2) << "asked twice, reloaded once";
    EXPECT_EQ(app->SceneLoadCount(), 2);
    EXPECT_FALSE(app->IsSceneReloadRequested());

    // Rebuilt: a new object under the old name, the old one gone and its Ref empty.
    EXPECT_FALSE(oldRef.IsAlive());
    EXPECT_EQ(oldRef.Get(), nullptr);
    // The new worker may lie at the old one's address, so comparing the two pointers would prove
    // nothing.
    Worker* fresh = Built();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(scene().GameServices().Find<Worker>(), fresh) << "the scene's table is the new build's";
    EXPECT_NE(scene().FindTemplate("Prefabs/Thing"), nullptr);
    // The template made by the builder is not counted among the objects.
    EXPECT_EQ(scene().ObjectCount(), 2u) << "the new build and the kept object";

    // Kept: the object, its routine, and the application's table.
    EXPECT_EQ(scene().Find("Account"), keptObject);
    EXPECT_TRUE(scene().IsKeptAcrossReload(keptObject));
    app->RunFrame();
    EXPECT_GT(kept->ticks, ticks);
    EXPECT_EQ(app->Services().Find<Worker>(), kept);
    ASSERT_NE(app->Services().Find<Account>(), nullptr);
    EXPECT_EQ(app->Services().Find<Account>()->name, "someone");
}

TEST_F(SceneReloadTest, OldRoutinesEndWithoutAWordAndOnlyRootObjectsAreKept) {
    Load();
    // Capturing starts after Load, so the counts at the end cover the refused child and the reload
    // alone.
    LogCapture log;
    bool isGone = false;
    Worker* old = Built();
    old->StartRoutine(old->WaitLong(&isGone));
    // As a child of the built object it goes when its parent goes, since the request to keep it is
    // refused.
    GameObject* child = scene().CreateObject("Child", old->transform());
    scene().KeepAcrossReload(child);
    EXPECT_TRUE(log.Contains("has a parent", LogLevel::Error));
    EXPECT_FALSE(scene().IsKeptAcrossReload(child));

    app->RequestSceneReload();
    app->RunFrame();
    EXPECT_TRUE(isGone) << "the waiting routine's frame is destroyed with its owner";
    EXPECT_EQ(scene().Find("Built/Child"), nullptr);
    EXPECT_EQ(scene().Routines().RunningCount(), 0u);
    // A few more frames give a late complaint about the ended routine time to reach the log.
    app->RunFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the refused child's, and no other";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SceneReloadTest, AReplyInFlightReachesAKeptRoutineAndIsDroppedForAnEndedOne) {
    TestGameServer server{"salt"};
    ASSERT_GT(server.Start(), 0);
    // The delay keeps both replies out until after the reload, so one comes back to a living
    // routine and the other to a destroyed one.
    server.SetFailure("getRankData", TestGameServer::Failure::delay, 0.3);
    Load();
    HttpClient& client = scene().Service<HttpClient>();
    const std::string url = server.BaseUrl() + "getRankData?version=1.0";
    Worker* old = Built();
    Ref<Worker> oldRef(old);
    old->StartRoutine(old->Fetch(client.Get(url, 5.0, 1 << 20)));
    GameObject* keptObject = scene().CreateObject("Account");
    Worker* kept = keptObject->AddComponent<Worker>();
    scene().KeepAcrossReload(keptObject);
    kept->StartRoutine(kept->Fetch(client.Get(url, 5.0, 1 << 20)));
    app->RunFrame();
    EXPECT_EQ(client.PendingCount(), 2u);

    app->RequestSceneReload();
    app->RunFrame();
    EXPECT_FALSE(oldRef.IsAlive());
    EXPECT_EQ(&scene().Service<HttpClient>(), &client) << "the client outlives the reload";
    ASSERT_TRUE(RunUntil([&] { return kept->resumes > 0; }));
    EXPECT_TRUE(kept->reply.IsSuccess()) << kept->reply.error;
    // The ended routine's request must finish too. Without this wait the test could end before the
    // dropped reply arrived.
    ASSERT_TRUE(RunUntil([&] { return client.PendingCount() == 0; }));
    EXPECT_EQ(Built()->resumes, 0) << "the new build's worker never asked";
    server.Stop();
}

TEST_F(SceneReloadTest, TheDriverGoesOnAfterAReloadInAScript) {
    Load();
    Driver driver(*app);
    std::string error;
    Worker* old = Built();
    Ref<Worker> oldRef(old);
    // The command runs a frame by itself, so the count must rise by one without a call to
    // RunFrame.
    const int frame = static_cast<int>(Time::frameCount());
    ASSERT_TRUE(driver.RunLine("reload-scene", error)) << error;
    EXPECT_EQ(Time::frameCount(), frame + 1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(oldRef.IsAlive());
    EXPECT_EQ(driver.RunScriptText("frames 2\nreload-scene\nframes 1\n", "reload.script"), 0);
    EXPECT_EQ(builds, 3);
    Worker* fresh = Built();
    ASSERT_NE(fresh, nullptr);
    fresh->StartRoutine(fresh->Tick());
    driver.Frames(2);
    // One tick when the routine starts and one in each of the two frames: 1 + 2 = 3.
    EXPECT_EQ(fresh->ticks, 3);
    // The command takes no argument, so a line with an extra word is refused.
    EXPECT_FALSE(driver.RunLine("reload-scene now", error));
}
