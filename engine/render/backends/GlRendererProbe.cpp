// The child writes its answer and leaves with _exit: nothing of the parent (its log, its buffered
// output, its exit handlers) runs twice.
#include "engine/render/backends/GlRendererProbe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(1);
        done += static_cast<size_t>(n);
    }
}

[[noreturn]] void RunChild(const GlRendererProbe::Question& question, int fd) {
    // Whatever the GL driver prints while it loads is the child's business only.
    int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
    }
    std::optional<std::string> answer;
    try {
        answer = question();
    } catch (...) {
        _exit(1);
    }
    if (!answer) _exit(1);
    WriteAll(fd, *answer);
    _exit(0);
}

}  // namespace

GlRendererProbe::GlRendererProbe(Question question) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    std::fflush(nullptr);
    child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        RunChild(question, fds[1]);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        return;
    }
    answerFd = fds[0];
}

GlRendererProbe::~GlRendererProbe() {
    Reap();
}

void GlRendererProbe::Reap() {
    if (answerFd >= 0) ::close(answerFd);
    answerFd = -1;
    if (child <= 0) return;
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    child = -1;
}

std::optional<std::string> GlRendererProbe::Wait(std::chrono::milliseconds timeout) {
    if (answerFd < 0 || child <= 0) return std::nullopt;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string answer;
    bool isAtEnd = false;
    while (!isAtEnd) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{answerFd, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        ssize_t n = ::read(answerFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            isAtEnd = n == 0;
            break;
        }
        answer.append(buffer, static_cast<size_t>(n));
    }
    if (!isAtEnd) {
        Reap();
        return std::nullopt;
    }
    // The pipe closes as the child leaves; its exit status says whether the answer is whole.
    ::close(answerFd);
    answerFd = -1;
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    child = -1;
    if (done <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}

std::optional<std::string> GlRendererProbe::AskSdl() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
        return std::nullopt;
    // A bare context with SDL's defaults, as its OpenGL renderer would make: enough to read GL_RENDERER,
    // without the renderer's shaders, which a software rasteriser compiles slowly.
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) return std::nullopt;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return std::nullopt;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (!name) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(name));
}

}  // namespace engine
