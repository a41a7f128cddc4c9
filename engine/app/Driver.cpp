// Script commands for headless runs and tests. Numbers are parsed strictly: a malformed line fails
// the script instead of doing something else.
#include "engine/app/Driver.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/StateProvider.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Turns script text into calls on an Application and its input queue. RunScriptText feeds one line
// at a time to RunLine, which marks it as one step, and RunCommand checks its arguments and calls
// the same public methods that tests use; names that are not built in go to the handler table
// returned here. Input commands only queue events, so a script must run frames before anything
// reacts. The handlers and the observer are shared by every Driver, while the quit and step flags
// belong to one. Failures travel back as false plus a text, which RunScriptText logs before it
// stops.
std::map<std::string, Driver::CommandHandler>& Commands() {
    static std::map<std::string, Driver::CommandHandler> commands;
    return commands;
}

// The single observer slot of the process; an empty function means nobody is watching.
Driver::StepObserver& Observer() {
    static Driver::StepObserver observer;
    return observer;
}

// Succeeds only if the whole text is one number in range: "12x" stops at the x and fails, and so
// do an empty text, a leading space and a leading plus. In the "12x" case out already holds 12, so
// callers must not use it after false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseFloat(const std::string& text, float& out) {
    double d = 0.0;
    // The parser accepts "inf" and "nan" as numbers, so they are turned away here.
    if (!ParseNumber(text, d) || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

// A line quoted in an error, cut so a runaway line cannot flood the log.
std::string Echo(std::string_view text) {
    if (text.size() <= Driver::kMaxEchoedLine) return std::string(text);
    // If byte 160 is inside a UTF-8 character that began at byte 159, the cut moves back to 159
    // and the character is left out whole.
    size_t cut = Driver::kMaxEchoedLine;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    // An ASCII line of 200 bytes becomes its first 160 bytes followed by "... (200 bytes)".
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// The limits count arguments without the command name in args[0]. The list must not be empty, or
// the subtraction would wrap round; RunCommand has returned by then if it is.
bool ArgCount(const std::vector<std::string>& args, size_t min, size_t max, std::string& error) {
    if (args.size() - 1 < min || args.size() - 1 > max) {
        error = "wrong number of arguments for '" + args[0] + "'";
        return false;
    }
    return true;
}

}  // namespace

// Only a reference is kept, so the application must outlive the driver.
Driver::Driver(Application& application) : app(application) {}

void Driver::RegisterCommand(const std::string& name, CommandHandler handler) {
    Commands()[name] = std::move(handler);
}
void Driver::UnregisterCommand(const std::string& name) {
    Commands().erase(name);
}
void Driver::SetStepObserver(StepObserver observer) {
    Observer() = std::move(observer);
}

// Silent inside a running step, so the frames of a script line are reported once, by RunLine. The
// flag stays up while the observer runs, so an observer may call Frames or RunLine without being
// called again for them.
void Driver::AfterStep(std::string_view step) {
    if (isInStep || !Observer()) return;
    isInStep = true;
    auto observer = Observer();  // the observer may replace itself
    observer(*this, step);
    isInStep = false;
}

// The observer is told even when the count is 0 or a quit request kept frames from running.
void Driver::Frames(int count) {
    app.RunFrames(count);
    AfterStep("frames");
}

void Driver::Seconds(double seconds) {
    // Measured on the unscaled clock, so a game paused with time scale 0 still reaches the end.
    // The tolerance in the loop absorbs rounding: one second at 1/60 s a frame is 60 frames, not a
    // 61st because the sum fell just short.
    double until = Time::unscaledTimeAsDouble() + seconds;
    // A frame is always run for a positive request; the clock decides when to stop.
    while (!app.IsQuitRequested() && Time::unscaledTimeAsDouble() + 1e-9 < until) app.RunFrame();
    AfterStep("seconds");
}

void Driver::KeyDown(KeyCode key) {
    Input::QueueKey(key, true);
}
void Driver::KeyUp(KeyCode key) {
    Input::QueueKey(key, false);
}
void Driver::KeyPress(KeyCode key) {
    Input::QueueKey(key, true);
    // The delay of one frame keeps the key held for a frame; queued together, both changes would
    // arrive at once.
    Input::QueueKey(key, false, 1);
}
// The overloads by name log an unknown key and carry on. A script line does its own lookup in
// RunCommand, so there the same mistake fails the script.
void Driver::KeyDown(std::string_view key) {
    if (auto code = Input::FindKey(key))
        KeyDown(*code);
    else
        Log::Error("Unknown key name '" + Echo(key) + "'");
}
void Driver::KeyUp(std::string_view key) {
    if (auto code = Input::FindKey(key))
        KeyUp(*code);
    else
        Log::Error("Unknown key name '" + Echo(key) + "'");
}
void Driver::KeyPress(std::string_view key) {
    if (auto code = Input::FindKey(key))
        KeyPress(*code);
    else
        Log::Error("Unknown key name '" + Echo(key) + "'");
}

void Driver::PointerDown(float x, float y, int id) {
    Input::QueuePointer(id, PointerKind::Down, {x, y});
}
void Driver::PointerMove(float x, float y, int id) {
    Input::QueuePointer(id, PointerKind::Move, {x, y});
}
void Driver::PointerUp(float x, float y, int id) {
    Input::QueuePointer(id, PointerKind::Up, {x, y});
}
// Uses pointer id -1, the default of the other pointer calls, and lifts one frame after the press
// just as KeyPress does.
void Driver::Tap(float x, float y) {
    Input::QueuePointer(-1, PointerKind::Down, {x, y});
    Input::QueuePointer(-1, PointerKind::Up, {x, y}, 1);
}

void Driver::Wheel(float x, float y, float notches) {
    Input::QueueScroll({x, y}, {0.0f, notches});
}

bool Driver::Screenshot(const std::string& path, std::string& error) {
    return app.SaveScreenshot(path, error);
}

nlohmann::json Driver::State() const {
    nlohmann::json state = nlohmann::json::object();
    // The scene's own bookkeeping; every other section comes from a provider.
    state["scene"] = {
        {"frame", Time::frameCount()},
        {"time", Time::time()},
        {"unscaledTime", Time::unscaledTime()},
        {"timeScale", Time::timeScale()},
        {"screen", {{"width", app.ScreenWidth()}, {"height", app.ScreenHeight()}}},
        {"objects", app.GetScene().ObjectCount()},
    };
    // Providers are merged in the order found, and a section with a name already present replaces
    // the earlier one.
    for (StateProvider* provider : app.GetScene().FindObjectsOfType<StateProvider>()) {
        // Each provider writes into its own scratch object, so one that throws halfway adds
        // nothing to the result.
        nlohmann::json sections = nlohmann::json::object();
        // A provider is known only by its interface here; the cast finds the component behind it,
        // to be named if it throws, and gives null if there is none.
        const Component* where = dynamic_cast<const Component*>(provider);
        if (Guarded("state provider", where, [&] { provider->WriteState(sections); }))
            for (auto& [key, value] : sections.items()) state[key] = std::move(value);
    }
    return state;
}

bool Driver::DumpState(const std::string& path, std::string& error) const {
    // Opened before the state is gathered, so a bad path fails without asking any provider. An
    // existing file is emptied.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    // Indented by two spaces. Text that is not valid UTF-8 gets replacement characters, where the
    // default handler would throw.
    out << State().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void Driver::Seed(uint64_t seed) {
    Random::Seed(seed);
}
void Driver::Window(int width, int height) {
    app.SetScreenSize(width, height);
}
// The request is served only at the end of a frame, so one frame is run to carry it out.
void Driver::ReloadScene() {
    app.RequestSceneReload();
    Frames(1);
}
void Driver::Quit() {
    // This flag ends the script of this driver, while the application's own flag stops the frame
    // loops.
    isQuit = true;
    app.Quit();
}

// Splits on spaces, tabs and carriage returns, so lines with Windows endings work. A quote counts
// only at the start of an argument and has no escape: tap "1 2" gives two parts, while a"b c gives
// a"b and c. Two quotes with nothing between them give an empty argument.
std::vector<std::string> Driver::SplitArgs(std::string_view line) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string arg;
        if (line[i] == '"') {
            // Quoted argument: expected texts may hold spaces.
            ++i;
            while (i < line.size() && line[i] != '"') arg.push_back(line[i++]);
            // Steps over the closing quote. If it is missing, the argument has taken the rest of
            // the line and the index ends past the end, which stops the loop.
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                arg.push_back(line[i++]);
        }
        args.push_back(std::move(arg));
    }
    return args;
}

bool Driver::RunLine(std::string_view line, std::string& error) {
    // A command handler or observer may run further lines; these become part of the outer step and
    // must not lower its flag.
    if (isInStep) return RunCommand(line, error);
    isInStep = true;
    bool ok = RunCommand(line, error);
    isInStep = false;
    // A failed line is not reported to the observer, but a blank or comment line passed to RunLine
    // is, since it counts as success.
    if (ok) AfterStep(line);
    return ok;
}

bool Driver::RunCommand(std::string_view line, std::string& error) {
    auto args = SplitArgs(line);
    // The first argument can be an empty quoted text, so it is checked before its first character
    // is read.
    if (args.empty() || (!args[0].empty() && args[0].front() == '#')) return true;
    const std::string& cmd = args[0];

    if (cmd == "frames") {
        int n = 0;
        if (!ArgCount(args, 1, 1, error)) return false;
        // The count is checked before any frame runs, and "10.5" is refused because parsing stops
        // at the point. The failing return sets the text and yields false through the comma
        // operator, as the other commands do.
        if (!ParseNumber(args[1], n) || n < 0 || n > kMaxFrames)
            return error = "frames needs a count from 0 to " + std::to_string(kMaxFrames), false;
        Frames(n);
        return true;
    }
    if (cmd == "seconds") {
        float s = 0.0f;
        if (!ArgCount(args, 1, 1, error)) return false;
        if (!ParseFloat(args[1], s) || s < 0.0f || s > kMaxSeconds)
            return error = "seconds needs a number from 0 to " + std::to_string(int(kMaxSeconds)), false;
        Seconds(s);
        return true;
    }
    if (cmd == "key") {
        if (!ArgCount(args, 2, 2, error)) return false;
        // Action and key name are both checked before anything is queued, so a bad line leaves no
        // half-done input.
        if (args[1] != "down" && args[1] != "up" && args[1] != "press")
            return error = "key needs down, up or press", false;
        if (args[2].empty()) return error = "key needs a key name", false;
        auto code = Input::FindKey(args[2]);
        if (!code)
            return error = "unknown key '" + Echo(args[2]) + "' (SDL key names: W, Space, 1 ...)", false;
        if (args[1] == "down")
            KeyDown(*code);
        else if (args[1] == "up")
            KeyUp(*code);
        else
            KeyPress(*code);
        return true;
    }
    if (cmd == "pointer") {
        if (!ArgCount(args, 3, 4, error)) return false;
        float x = 0.0f;
        float y = 0.0f;
        int id = -1;
        if (!ParseFloat(args[2], x) || !ParseFloat(args[3], y))
            return error = "pointer needs X Y in pixels", false;
        // Five entries mean the command name plus four arguments, so the optional ID is present;
        // without it the ID stays -1.
        if (args.size() == 5 && !ParseNumber(args[4], id))
            return error = "pointer ID must be a whole number", false;
        if (args[1] == "down")
            PointerDown(x, y, id);
        else if (args[1] == "move")
            PointerMove(x, y, id);
        else if (args[1] == "up")
            PointerUp(x, y, id);
        else
            return error = "pointer needs down, move or up", false;
        return true;
    }
    if (cmd == "tap") {
        float x = 0.0f;
        float y = 0.0f;
        if (!ArgCount(args, 2, 2, error)) return false;
        if (!ParseFloat(args[1], x) || !ParseFloat(args[2], y))
            return error = "tap needs X Y in pixels", false;
        Tap(x, y);
        return true;
    }
    if (cmd == "wheel") {
        if (!ArgCount(args, 3, 4, error)) return false;
        float x = 0.0f;
        float y = 0.0f;
        int notches = 1;
        if (args[1] != "up" && args[1] != "down") return error = "wheel needs up or down", false;
        if (!ParseFloat(args[2], x) || !ParseFloat(args[3], y))
            return error = "wheel needs X Y in pixels", false;
        if (args.size() == 5 && (!ParseNumber(args[4], notches) || notches < 1 || notches > 100))
            return error = "wheel NOTCHES must be a whole number from 1 to 100", false;
        // The direction becomes the sign: "wheel down 10 20 3" turns the wheel by -3 at (10, 20).
        Wheel(x, y, static_cast<float>(args[1] == "up" ? notches : -notches));
        return true;
    }
    if (cmd == "screenshot") {
        if (!ArgCount(args, 1, 1, error)) return false;
        return Screenshot(args[1], error);
    }
    if (cmd == "dump-state") {
        if (!ArgCount(args, 1, 1, error)) return false;
        return DumpState(args[1], error);
    }
    if (cmd == "seed") {
        uint64_t seed = 0;
        if (!ArgCount(args, 1, 1, error)) return false;
        // Parsed as unsigned, so "seed -1" is refused and does not wrap to a huge number.
        if (!ParseNumber(args[1], seed)) return error = "seed needs a whole number", false;
        Seed(seed);
        return true;
    }
    if (cmd == "window") {
        int w = 0;
        int h = 0;
        if (!ArgCount(args, 2, 2, error)) return false;
        // SetScreenSize ignores a size below 1 without a word, so the script's mistake has to be
        // caught here.
        if (!ParseNumber(args[1], w) || !ParseNumber(args[2], h) || w < 1 || h < 1 || w > 16384 || h > 16384)
            return error = "window needs a width and height in pixels", false;
        Window(w, h);
        return true;
    }
    if (cmd == "quit") {
        if (!ArgCount(args, 0, 0, error)) return false;
        Quit();
        return true;
    }
    if (cmd == "reload-scene") {
        if (!ArgCount(args, 0, 0, error)) return false;
        ReloadScene();
        return true;
    }
    // Looked up after the built-in names, so a handler registered as "frames" or "quit" is never
    // reached from a script.
    auto it = Commands().find(cmd);
    if (it == Commands().end()) {
        error = "unknown command '" + Echo(cmd) + "'";
        return false;
    }
    bool ok = false;
    auto handler = it->second;  // the handler may re-register itself
    // An exception replaces whatever error text the handler had set, and ok is still false, so the
    // line fails.
    if (!Guarded("script command", cmd, [&] { ok = handler(args, error); }))
        error = "command '" + cmd + "' threw";
    // A handler that returns false without a reason still gets a message for the log.
    if (!ok && error.empty()) error = "command '" + cmd + "' failed";
    return ok;
}

int Driver::RunScriptText(std::string_view text, const std::string& sourceName) {
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (!isQuit && std::getline(in, line)) {
        // Counted before blank lines are skipped, so the logged number matches the line in the
        // source text.
        ++number;
        // Happens once per Driver, not once per script. Blank and comment lines do not set the
        // flag, so a script holding nothing else never triggers the pending Starts, and neither
        // does a first command given after frames have already run.
        if (!hasRunCommand) {
            auto args = SplitArgs(line);
            if (args.empty() || (!args[0].empty() && args[0].front() == '#')) continue;
            hasRunCommand = true;
            // The start-up's first step (every pending Start) comes before the first command, so a
            // dump-state on line 1 already sees what the start-up loaded; Update still waits for a frame.
            if (Time::frameCount() == 0) app.GetScene().RunStarts();
        }
        std::string error;
        if (!RunLine(line, error)) {
            // Reads as source, line number, reason, then the quoted line. The remaining lines are
            // not run.
            Log::Error(sourceName + ":" + std::to_string(number) + ": " + error + " (" + Echo(line) + ")");
            return 1;
        }
        // Catches a quit that did not come from this driver, such as the window closing during a
        // frames command; the script then ends with code 0.
        if (app.IsQuitRequested()) break;
    }
    return 0;
}

bool Driver::ReadScript(const std::string& path, std::string& text) {
    std::error_code ec;
    // On some systems a folder opens like a file and reads as nothing, which would pass for an
    // empty script. With the error code overload a missing path does not throw; it goes on to fail
    // at the open below.
    if (std::filesystem::is_directory(path, ec)) {
        Log::Error("Cannot read script " + path + ": it is a folder, not a file of commands");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read script " + path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// An unreadable path gives the same exit code 1 as a failed command; its reason is already logged
// by ReadScript.
int Driver::RunScript(const std::string& path) {
    std::string text;
    if (!ReadScript(path, text)) return 1;
    return RunScriptText(text, path);
}

}  // namespace engine
