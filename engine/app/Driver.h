// Drives an Application by script commands, one a line (--script FILE), or by the same calls from tests.
// Other modules add commands (RegisterCommand); dump-state sections come from the scene's
// StateProvider components.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application;
enum class KeyCode : int32_t;

// Built in: frames N | seconds S | key down|up|press KEY | pointer down|move|up X Y [ID] | tap X Y
//           wheel up|down X Y [NOTCHES]
//           screenshot FILE | dump-state FILE | seed N | window W H | reload-scene | quit
// Handlers are process-wide; whoever adds one removes it before its captures die.
class Driver {
  public:
    // Returns true when the command succeeded; on false, error says why.
    using CommandHandler = std::function<bool(const std::vector<std::string>& args, std::string& error)>;

    // A script asking for more is refused: a typo must not turn into a run of days.
    static constexpr int kMaxFrames = 216000;  // an hour at 60 frames a second
    static constexpr double kMaxSeconds = 3600.0;
    // Longer script lines are cut when a failure quotes them.
    static constexpr size_t kMaxEchoedLine = 160;

    explicit Driver(Application& application);

    // Shared by every Driver; a later registration of the same name replaces the earlier one.
    static void RegisterCommand(const std::string& name, CommandHandler handler);
    static void UnregisterCommand(const std::string& name);
    // Called after every step that runs frames (a script line, Frames, Seconds) with the step's
    // name; tests watch the screen through it. Process-wide like the commands; empty removes it.
    using StepObserver = std::function<void(Driver& driver, std::string_view step)>;
    static void SetStepObserver(StepObserver observer);

    void Frames(int count);
    void Seconds(double seconds);
    // Keys by code (Input::FindKey) or by name; an unknown name logs an error and does nothing.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Down now, up one frame later.
    void KeyPress(KeyCode key);
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    void KeyPress(std::string_view key);
    void PointerDown(float x, float y, int id = -1);
    void PointerMove(float x, float y, int id = -1);
    void PointerUp(float x, float y, int id = -1);
    void Tap(float x, float y);
    // The mouse wheel turned at (x, y): positive notches up (away from the player), negative down.
    void Wheel(float x, float y, float notches);
    bool Screenshot(const std::string& path, std::string& error);
    // The `scene` section (frame, clocks, screen, object count), then the sections of every active
    // StateProvider component of the scene.
    nlohmann::json State() const;
    bool DumpState(const std::string& path, std::string& error) const;
    void Seed(uint64_t seed);
    void Window(int width, int height);
    // Runs one frame at whose end the scene is built again (Application::RequestSceneReload); its
    // Starts come with the next frame.
    void ReloadScene();
    void Quit();
    bool IsQuit() const { return isQuit; }

    // One line of a script; blank lines and lines starting with '#' do nothing.
    bool RunLine(std::string_view line, std::string& error);
    // Exit code: 0 when every line ran (or quit), 1 on an unknown or failed command (logged with
    // the line number) or a path that is not a readable file. The first command runs after the
    // scene's Start calls, so a dump-state on line 1 sees what the start-up loaded.
    int RunScript(const std::string& path);
    // The whole script at once, so a pipe (/dev/stdin, a process substitution) is read only once;
    // false, with the reason logged, when the path is a folder or cannot be read.
    static bool ReadScript(const std::string& path, std::string& text);
    int RunScriptText(std::string_view text, const std::string& sourceName);

    static std::vector<std::string> SplitArgs(std::string_view line);

    Application& GetApplication() const { return app; }

  private:
    void AfterStep(std::string_view step);
    bool RunCommand(std::string_view line, std::string& error);

    Application& app;
    bool isQuit = false;
    // A line's own frames are one step: the observer sees the line's end, not each inner call.
    bool isInStep = false;
    bool hasRunCommand = false;
};

}  // namespace engine
