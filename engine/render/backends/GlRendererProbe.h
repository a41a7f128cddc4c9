// Asks a short-lived child process what OpenGL the window's renderer would draw with, so the game
// process never maps the GL driver (tens of MiB) only to learn that it draws on the CPU.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class GlRendererProbe {
  public:
    // What the child runs; its answer travels back through a pipe, no answer means it could not tell.
    using Question = std::function<std::optional<std::string>()>;

    // Forks the child at once. Start it before this process brings up SDL video: the child must not
    // share the parent's connection to the display.
    explicit GlRendererProbe(Question question = AskSdl);
    // A child that is still running is killed and reaped.
    ~GlRendererProbe();
    GlRendererProbe(const GlRendererProbe&) = delete;
    GlRendererProbe& operator=(const GlRendererProbe&) = delete;

    // The child's answer, once it has exited cleanly; nothing when it failed, crashed or did not answer
    // within the timeout (it is then killed).
    std::optional<std::string> Wait(std::chrono::milliseconds timeout);

    // Brings up SDL video, makes a hidden window with the accelerated renderer and answers its
    // GL_RENDERER ("" for a renderer that is not OpenGL); nothing when there is no visible display.
    static std::optional<std::string> AskSdl();

  private:
    void Reap();

    pid_t child = -1;
    int answerFd = -1;
};

}  // namespace engine
