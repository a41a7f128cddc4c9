// What a player would find wrong on the screen as it stands: a control of the topmost panel or dialog
// that a tap at its centre misses or that lies off screen, HUD controls left over a full-screen panel,
// a text outside its parent or its own box. Play tests run it after every driver step.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Application;
}

class ScreenCheck {
  public:
    // One line per fault, naming the element by its path; empty when the screen is sound.
    static std::vector<std::string> Problems(const engine::Application& app);
    // Problems as test failures, each naming the step after which it was seen.
    static void Expect(const engine::Application& app, const std::string& step);
    // Runs Expect after every step of every driver in the process (the play tests' harness does).
    static void InstallAfterEveryStep();

    // The layout of one shown screen (a panel or a part, by its dump-ui path): every text inside its
    // parent and the screen, every row of a scroll list as wide as its viewport allows, and no two
    // pressable sibling buttons overlapping. What a list has scrolled out of sight is not judged.
    static std::vector<std::string> LayoutProblems(const engine::Application& app,
                                                   const std::string& screenPath);
    static void ExpectLayout(const engine::Application& app, const std::string& screenPath);
};
