// The child process that tells the window what OpenGL draws with: its answer comes back whole, and a
// child that fails, dies or hangs gives no answer and is never left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/render/backends/GlRendererProbe.h"

using engine::GlRendererProbe;
using namespace std::chrono_literals;

namespace {

// No child of this process is left running or unreaped.
bool IsNoChildLeft() {
    return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

}  // namespace

TEST(GlRendererProbeTest, AnswersComeBackAndFailuresGiveNone) {
    struct Case {
        const char* name;
        GlRendererProbe::Question question;
        std::optional<std::string> answer;
    };
    const std::string longName(5000, 'x');  // more than one pipe read
    const Case cases[] = {
        {"a GL renderer", [] { return std::optional<std::string>("llvmpipe (LLVM 15.0.6, 256 bits)"); },
         "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"not OpenGL", [] { return std::optional<std::string>(""); }, ""},
        {"a long answer", [&] { return std::optional<std::string>(longName); }, longName},
        {"cannot tell", [] { return std::optional<std::string>(); }, std::nullopt},
        {"throws", []() -> std::optional<std::string> { throw std::runtime_error("no GL"); }, std::nullopt},
        {"killed half-way",
         []() -> std::optional<std::string> {
             ::raise(SIGKILL);
             return "never";
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        GlRendererProbe probe(c.question);
        EXPECT_EQ(probe.Wait(5s), c.answer) << c.name;
        EXPECT_TRUE(IsNoChildLeft()) << c.name;
    }
}

TEST(GlRendererProbeTest, AHangingChildIsKilledAtTheTimeout) {
    auto started = std::chrono::steady_clock::now();
    {
        GlRendererProbe probe([]() -> std::optional<std::string> {
            ::sleep(30);
            return "too late";
        });
        EXPECT_EQ(probe.Wait(200ms), std::nullopt);
        EXPECT_TRUE(IsNoChildLeft());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(GlRendererProbeTest, AProbeNeverWaitedForLeavesNoChild) {
    {
        GlRendererProbe probe([]() -> std::optional<std::string> {
            ::sleep(30);
            return "never read";
        });
    }
    EXPECT_TRUE(IsNoChildLeft());
}

TEST(GlRendererProbeTest, WithoutAVisibleDisplaySdlCannotTell) {
    // The tests run with SDL's dummy video driver: a window there is never seen.
    GlRendererProbe probe;
    EXPECT_EQ(probe.Wait(10s), std::nullopt);
}
