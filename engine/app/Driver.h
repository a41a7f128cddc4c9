// Drives an Application by script commands, one a line (--script FILE), or by the same calls from tests.
// Other modules add commands (RegisterCommand); dump-state sections come from the scene's
// StateProvider components.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application;

// Built in: frames N | seconds S | key down|up|press KEY | pointer down|move|up X Y [ID] | tap X Y
//           screenshot FILE | dump-state FILE | seed N | window W H | quit
// Handlers are process-wide; whoever adds one removes it before its captures die.
class Driver {
  public:
    // Returns true when the command succeeded; on false, error says why.
    using CommandHandler = std::function<bool(const std::vector<std::string>& args, std::string& error)>;

    explicit Driver(Application& application);

    // Shared by every Driver; a later registration of the same name replaces the earlier one.
    static void RegisterCommand(const std::string& name, CommandHandler handler);
    static void UnregisterCommand(const std::string& name);

    void Frames(int count);
    void Seconds(double seconds);
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    // Down now, up one frame later.
    void KeyPress(std::string_view key);
    void PointerDown(float x, float y, int id = -1);
    void PointerMove(float x, float y, int id = -1);
    void PointerUp(float x, float y, int id = -1);
    void Tap(float x, float y);
    bool Screenshot(const std::string& path, std::string& error);
    // Scene bookkeeping, then the sections of every active StateProvider component of the scene.
    nlohmann::json State() const;
    bool DumpState(const std::string& path, std::string& error) const;
    void Seed(uint64_t seed);
    void Window(int width, int height);
    void Quit();
    bool IsQuit() const { return isQuit; }

    // One line of a script; blank lines and lines starting with '#' do nothing.
    bool RunLine(std::string_view line, std::string& error);
    // Exit code: 0 when every line ran (or quit), 1 on an unknown or failed command (logged with
    // the line number).
    int RunScript(const std::string& path);
    int RunScriptText(std::string_view text, const std::string& sourceName);

    static std::vector<std::string> SplitArgs(std::string_view line);

  private:
    Application& app;
    bool isQuit = false;
};

}  // namespace engine
