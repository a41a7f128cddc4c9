// The test game server by hand: raid_test_server [--port N] [--fixture FILE] [--salt TEXT]
// [--fail PATH=delay|drop|garbage|noCode|status500]... Runs until interrupted.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "Online/ServerSettings.h"
#include "server/TestGameServer.h"

namespace {

// The handler writes this and the loop in main reads it: volatile sig_atomic_t is the type a
// signal handler may portably write.
volatile std::sig_atomic_t isInterrupted = 0;

// Only sets the flag, since locking a mutex or joining a thread is not allowed in a signal
// handler; main sees it and stops the server.
void OnSignal(int) {
    isInterrupted = 1;
}

// Matches the whole name, case included. On false the caller's failure is left as it was; "none"
// is not in the table, so it is refused like an unknown word.
bool ParseFailure(const std::string& name, TestGameServer::Failure& failure) {
    using F = TestGameServer::Failure;
    const std::pair<const char*, F> names[] = {{"delay", F::delay},
                                               {"drop", F::drop},
                                               {"garbage", F::garbage},
                                               {"noCode", F::noCode},
                                               {"status500", F::status500}};
    for (const auto& [text, value] : names)
        if (name == text) {
            failure = value;
            return true;
        }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 18080;
    std::string salt = ServerSettings::kDefaultSalt;
    std::string fixture = std::string(RAID_SOURCE_DIR) + "/tests/server/fixtures/rankFull.json";
    std::vector<std::pair<std::string, TestGameServer::Failure>> failures;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last without its value fails each test below and ends in the usage text
        // with exit code 2.
        bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--fixture" && hasValue) {
            fixture = argv[++i];
        } else if (arg == "--salt" && hasValue) {
            salt = argv[++i];
        } else if (arg == "--fail" && hasValue) {
            std::string pathFailure = argv[++i];
            size_t eq = pathFailure.find('=');
            TestGameServer::Failure failure{};
            // The first "=" splits the argument: "a/b=drop" gives the path "a/b" and the kind
            // "drop". The npos test must come first, because npos + 1 wraps to 0 and would parse
            // the whole argument as the kind.
            if (eq == std::string::npos || !ParseFailure(pathFailure.substr(eq + 1), failure)) {
                std::fprintf(stderr, "--fail wants PATH=delay|drop|garbage|noCode|status500\n");
                return 2;
            }
            failures.emplace_back(pathFailure.substr(0, eq), failure);
        } else {
            std::fprintf(
                stderr,
                "usage: raid_test_server [--port N] [--fixture FILE] [--salt TEXT] [--fail PATH=KIND]...\n");
            return 2;
        }
    }
    TestGameServer server(salt);
    // An empty fixture name skips the load, and the rank rows stay the empty array they start as.
    if (!fixture.empty() && !server.LoadRankFixture(fixture)) {
        std::fprintf(stderr, "cannot read the fixture %s\n", fixture.c_str());
        return 1;
    }
    for (const auto& [path, failure] : failures) server.SetFailure(path, failure, 60.0);
    if (server.Start(port) < 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening on %s\n", server.BaseUrl().c_str());
    // Output to a pipe is buffered, so without the flush a script waiting for this line would not
    // see it while the server runs.
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!isInterrupted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
