// The scripted driver: built-in commands, errors naming the line, extension commands and state.
#include <fstream>

#include "CoreTestSupport.h"
#include "engine/app/Driver.h"
#include "engine/app/StateProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Notes what it saw of the keyboard and pointers each frame.
class InputProbe : public ComponentOf<InputProbe> {
  public:
    // The parts join in a fixed order (keys, pointers, touches, wheel), so tests can compare whole
    // strings. The three key queries spell one name in different cases, so the expectations hold
    // only while names match regardless of case.
    void Update() override {
        std::string line = "f" + std::to_string(Time::frameCount());
        if (Input::GetKeyDown("Space")) line += " down";
        if (Input::GetKey("space")) line += " held";
        if (Input::GetKeyUp("SPACE")) line += " up";
        // Positions are cut to whole numbers and the pointer's id follows the #. A press at 10, 20
        // by pointer 0 adds " pdown@10,20#0".
        for (auto& e : Input::PointerEvents())
            line += std::string(" p") +
                    (e.kind == PointerKind::Down ? "down"
                     : e.kind == PointerKind::Up ? "up"
                                                 : "move") +
                    "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                    std::to_string(static_cast<int>(e.position.y)) + "#" + std::to_string(e.id);
        // The phase is written as its enum number, so reordering the enumerators changes the
        // expected strings: 0 on the press, 1 on a move, 2 while resting, 3 on the release.
        for (auto& t : Input::touches()) line += " touch" + std::to_string(static_cast<int>(t.phase));
        for (auto& w : Input::ScrollEvents())
            line += " wheel" + std::to_string(static_cast<int>(w.notches.y)) + "@" +
                    std::to_string(static_cast<int>(w.position.x)) + "," +
                    std::to_string(static_cast<int>(w.position.y));
        // A frame without input still adds its bare "f3", so the length of the list also proves
        // how many frames ran.
        seen.push_back(line);
    }
    std::vector<std::string> seen;
};

// Stands for a start-up load: what its Start makes is what a first-line dump-state must see.
class StartupProbe : public ComponentOf<StartupProbe> {
  public:
    // The object is made in Start rather than on construction, so it can be counted only once the
    // engine has made its start calls.
    void Start() override { gameObject()->scene()->CreateObject("LoadedAtStart"); }
};

class CoinsProvider : public ComponentOf<CoinsProvider>, public StateProvider {
  public:
    // The doubled braces make nlohmann build an object, {"coins": 500000}, because a list of pairs
    // that begin with a string becomes an object. The key differs from the dump's own "scene", so
    // the two can stand side by side.
    void WriteState(nlohmann::json& state) const override { state["coins"] = {{"coins", 500000}}; }
};

class DriverTest : public coretest::CoreTest {
  protected:
    // The base class goes first, since the driver needs *app and the probe needs scene(). The
    // probe's object is already there when a test begins, so it is part of the object counts
    // expected below.
    void SetUp() override {
        CoreTest::SetUp();
        driver = std::make_unique<Driver>(*app);
        probe = scene().CreateObject("Probe")->AddComponent<InputProbe>();
    }
    // Runs after each test, also after those that never registered click, so unregistering an
    // absent name has to be harmless. Commands are registered statically and outlive the driver,
    // while the test lambdas capture locals or the fixture and must not stay behind. The driver
    // goes before the base class ends its set-up, the reverse of SetUp.
    void TearDown() override {
        Driver::UnregisterCommand("click");
        driver.reset();
        CoreTest::TearDown();
    }
    std::string Path(const std::string& name) { return (root / name).string(); }

    std::unique_ptr<Driver> driver;
    // Borrowed from the object in the scene; the fixture never deletes it.
    InputProbe* probe = nullptr;
};

}  // namespace

TEST_F(DriverTest, KeyPressIsDownInOneFrameAndUpInTheNext) {
    // The press sets down and held together in f1, and the release waits for f2 although the
    // script has no line for it. The "s" is the script's name, which error messages put before the
    // line number.
    ASSERT_EQ(driver->RunScriptText("key press Space\nframes 3\n", "s"), 0);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"f1 down held", "f2 up", "f3"}));
}

TEST_F(DriverTest, KeyDownHoldsUntilKeyUp) {
    // Down is reported just in the frame of the press, while held lasts until the release. In f3
    // the key reads up and is no longer held.
    ASSERT_EQ(driver->RunScriptText("key down Space\nframes 2\nkey up Space\nframes 1\n", "s"), 0);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"f1 down held", "f2 held", "f3 up"}));
}

TEST_F(DriverTest, PointersAndTapsArriveAsEventsAndTouches) {
    // Frame 3 gets no event, yet the touch of pointer 0 is still listed with phase 2. The tap
    // names no id and arrives as pointer -1, which yields events but no touch, and its release
    // comes one frame after its press.
    ASSERT_EQ(driver->RunScriptText("pointer down 10 20 0\nframes 1\npointer move 15 25 0\nframes 1\n"
                                    "frames 1\npointer up 15 25 0\nframes 1\ntap 5 6\nframes 2\n",
                                    "s"),
              0);
    EXPECT_EQ(probe->seen,
              (std::vector<std::string>{"f1 pdown@10,20#0 touch0", "f2 pmove@15,25#0 touch1", "f3 touch2",
                                        "f4 pup@15,25#0 touch3", "f5 pdown@5,6#-1", "f6 pup@5,6#-1"}));
}

TEST_F(DriverTest, WheelNotchesArriveWhereTheMouseStandsAndMoveIt) {
    // Without a count the wheel turns one notch, and down is negative, hence -1; the 3 on the
    // second line gives wheel3. The mouse ends at the position of the last wheel line.
    ASSERT_EQ(driver->RunScriptText("wheel down 30 40\nframes 1\nwheel up 31 41 3\nframes 1\n", "s"), 0);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"f1 wheel-1@30,40", "f2 wheel3@31,41"}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{31.0f, 41.0f}));
}

TEST_F(DriverTest, SecondsRunFramesOfTheFixedFrameTime) {
    // One second is 60 frames. The second script runs in the same application, so the count goes
    // on: 0 frames, then 0.5 * 60 = 30, makes 90. A count of 0 is valid and runs nothing.
    ASSERT_EQ(driver->RunScriptText("seconds 1\n", "s"), 0);
    EXPECT_EQ(Time::frameCount(), 60);
    ASSERT_EQ(driver->RunScriptText("frames 0\nseconds 0.5\n", "s"), 0);
    EXPECT_EQ(Time::frameCount(), 90);
}

TEST_F(DriverTest, BadLinesEndTheScriptWithExitCodeOneAndTheLineNumber) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c :
         {Case{"frames 1\n\n# note\nfly away\nframes 5\n", "s:4: unknown command 'fly'"},
          Case{"frames x\n", "s:1: frames needs"}, Case{"key wiggle W\n", "s:1: key needs"},
          Case{"pointer down 1\n", "s:1: wrong number"}, Case{"seed -3\n", "s:1: seed needs"},
          Case{"window 0 10\n", "s:1: window needs"}, Case{"wheel left 1 2\n", "s:1: wheel needs up or down"},
          Case{"wheel up 1\n", "s:1: wrong number"}, Case{"wheel down 1 2 0\n", "s:1: wheel NOTCHES must"},
          Case{"frames 216001\n", "s:1: frames needs a count from 0 to 216000"},
          Case{"seconds 3601\n", "s:1: seconds needs a number from 0 to 3600"},
          Case{"seconds 1e30\n", "s:1: seconds needs"}, Case{"key press \"\"\n", "s:1: key needs a key name"},
          Case{"# keys\nkey down NotAKey\n", "s:2: unknown key 'NotAKey'"},
          Case{"screenshot shot.png\n", "s:1: nothing is drawn"}}) {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy a
        // later check.
        LogCapture log;
        EXPECT_EQ(driver->RunScriptText(c.script, "s"), 1) << c.script;
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.script;
    }
    // The single frame is the first case's "frames 1"; its "frames 5" stands after the failing
    // line.
    EXPECT_EQ(Time::frameCount(), 1) << "nothing after the failing line runs";
}

TEST_F(DriverTest, QuitStopsTheScriptSuccessfully) {
    EXPECT_EQ(driver->RunScriptText("frames 2\nquit\nframes 50\n", "s"), 0);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_TRUE(app->IsQuitRequested());
}

TEST_F(DriverTest, RegisteredCommandsGetTheirArgumentsAndCanFail) {
    std::vector<std::string> got;
    // The command's own name is args[0], so a path makes the size 2. The driver puts the script
    // name and line number before the text left in error, as the ui.txt check shows.
    Driver::RegisterCommand("click", [&](const std::vector<std::string>& args, std::string& error) {
        got = args;
        // The comma stores the message first and then yields false, the value returned to report
        // failure.
        if (args.size() < 2) return error = "click needs a path", false;
        return true;
    });
    EXPECT_EQ(driver->RunScriptText("click MainCanvas/LoginPanel/LocalLoginBtn \"a b\"\n", "s"), 0);
    // Quotes keep "a b" together as one argument and are themselves removed.
    EXPECT_EQ(got, (std::vector<std::string>{"click", "MainCanvas/LoginPanel/LocalLoginBtn", "a b"}));
    LogCapture log;
    EXPECT_EQ(driver->RunScriptText("click\n", "ui.txt"), 1);
    EXPECT_TRUE(log.Contains("ui.txt:1: click needs a path", LogLevel::Error));
}

TEST_F(DriverTest, DumpStateMergesProvidersAndWindowResizesTheScreen) {
    // Nothing registers the provider; being a component in the scene is enough for the dump to
    // find it. It sits on the probe's object, so the object count stays 1.
    probe->gameObject()->AddComponent<CoinsProvider>();
    std::string file = Path("state.json");
    ASSERT_EQ(driver->RunScriptText("window 800 400\nframes 3\ndump-state " + file + "\n", "s"), 0);
    std::ifstream in(file);
    auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"]["frame"], 3);
    EXPECT_EQ(state["coins"]["coins"], 500000);
    EXPECT_EQ(state["scene"]["screen"]["width"], 800);
    EXPECT_EQ(state["scene"]["screen"]["height"], 400);
    EXPECT_EQ(state["scene"]["objects"], 1);
    EXPECT_FALSE(state.contains("frame") || state.contains("objects")) << "bookkeeping stays under scene";
}

TEST_F(DriverTest, SeedMakesTheRandomSourceRepeat) {
    ASSERT_EQ(driver->RunScriptText("seed 42\n", "s"), 0);
    // The draws must come in the same order after both seedings, as each one advances the
    // sequence. Exact equality is right for the float because the same steps are repeated.
    float a = Random::Value();
    int b = Random::Range(0, 1000);
    ASSERT_EQ(driver->RunScriptText("seed 42\n", "s"), 0);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

TEST_F(DriverTest, TypedTextIsSeenInOneFrameOnly) {
    // Text queued before a frame is joined in order and readable during that frame; the next frame
    // clears it.
    Input::QueueText("砂");
    Input::QueueText("币");
    app->RunFrame();
    EXPECT_EQ(Input::TypedText(), "砂币");
    app->RunFrame();
    EXPECT_EQ(Input::TypedText(), "");
}

TEST_F(DriverTest, KeyNamesResolveOnceToCodesInAnyCase) {
    auto space = Input::FindKey("Space");
    ASSERT_TRUE(space);
    EXPECT_EQ(Input::FindKey("SPACE"), space);
    EXPECT_EQ(Input::FindKey("w"), Input::FindKey("W"));
    EXPECT_TRUE(Input::FindKey("Keypad Enter"));
    EXPECT_TRUE(Input::FindKey("1"));
    EXPECT_FALSE(Input::FindKey(""));
    EXPECT_FALSE(Input::FindKey("NotAKey"));
    // A code and its name read the same key; an unknown name reads as up and is reported once.
    driver->KeyDown(*space);
    app->RunFrame();
    EXPECT_TRUE(Input::GetKey(*space));
    LogCapture log;
    EXPECT_FALSE(Input::GetKey("Spacebar"));
    EXPECT_FALSE(Input::GetKeyDown("Spacebar"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Unknown key name 'Spacebar'", LogLevel::Error));
}

TEST_F(DriverTest, ALongFailingLineIsCutWhenQuoted) {
    LogCapture log;
    // The command name, a space and 100000 letters make the 100004 bytes named in the message. The
    // size limit leaves 100 characters for the text around the quoted part.
    std::string line = "fly " + std::string(100000, 'x');
    EXPECT_EQ(driver->RunScriptText(line + "\n", "s"), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_LT(log.Lines()[0].text.size(), 2 * Driver::kMaxEchoedLine + 100);
    EXPECT_TRUE(log.Contains("s:1: unknown command 'fly'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("(100004 bytes)", LogLevel::Error));
}

TEST_F(DriverTest, AScriptThatIsAFolderOrMissingFails) {
    // The folder exists but is no readable script, so it must end with the same message and exit
    // code as a missing file.
    for (const std::string& path : {root.string(), Path("missing.txt")}) {
        LogCapture log;
        EXPECT_EQ(driver->RunScript(path), 1) << path;
        EXPECT_TRUE(log.Contains("Cannot read script " + path, LogLevel::Error)) << path;
    }
}

TEST_F(DriverTest, TheFirstCommandRunsAfterTheStartCalls) {
    scene().CreateObject("Services")->AddComponent<StartupProbe>();
    std::string file = Path("state.json");
    ASSERT_EQ(
        driver->RunScriptText("# the start-up's records, before any frame\ndump-state " + file + "\n", "s"),
        0);
    std::ifstream in(file);
    auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"]["frame"], 0);
    // The frame is still 0, so the start calls were made without running a frame. The count of 3
    // after the next frame shows they are not repeated.
    EXPECT_EQ(state["scene"]["objects"], 3) << "the probe, the services and what their Start made";
    app->RunFrame();
    EXPECT_EQ(scene().ObjectCount(), 3u) << "Start ran once";
}

TEST_F(DriverTest, TheStepObserverSeesEachLineOnceAfterItsFramesAndEachFramesCall) {
    std::vector<std::string> steps;
    // The step is copied into a string, so the record does not depend on how long the driver's
    // text lives.
    Driver::SetStepObserver([&](Driver&, std::string_view step) {
        steps.push_back(std::string(step) + "@" + std::to_string(Time::frameCount()));
    });
    // A command that runs frames through the driver itself is still one step.
    Driver::RegisterCommand("click", [this](const std::vector<std::string>&, std::string&) {
        driver->Frames(2);
        return true;
    });
    std::string error;
    EXPECT_TRUE(driver->RunLine("frames 3", error));
    EXPECT_TRUE(driver->RunLine("click X", error));
    driver->Frames(1);
    driver->Seconds(0.05);
    EXPECT_FALSE(driver->RunLine("frames x", error));
    // The observer is static and captures steps by reference, so it is removed before steps goes
    // away. The frame after it leaves no entry.
    Driver::SetStepObserver(nullptr);
    driver->Frames(1);
    // The number after @ is the frame count when the step ended: 3, then 2 more inside click, then
    // 1, then 0.05 * 60 = 3, which gives 9. The failed "frames x" is not reported.
    EXPECT_EQ(steps, (std::vector<std::string>{"frames 3@3", "click X@5", "frames@6", "seconds@9"}));
}
