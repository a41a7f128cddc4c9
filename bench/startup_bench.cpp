// Process start to the first frame of the login screen, with saves present: the program raid is
// started headless on a data folder a first run filled, and the clock stops when it logs that the
// login screen is shown. Target: under 150 ms (measure in a Release build).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Inventory/GameDataStorage.h"
#include "Raid/TutorialManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"

extern char** environ;

namespace {

constexpr const char* loginShownLine = "登录界面已显示";

struct RaidRun {
    pid_t pid = -1;
    int errFd = -1;
};

// Starts raid headless on the folder; its standard error comes back through a pipe.
bool StartRaid(const std::string& dataDir, const std::string& frames, RaidRun& run) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> args = {RAID_EXE,     "--headless", "--seed",   "1",
                                     "--data-dir", dataDir,      "--frames", frames};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&run.pid, RAID_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    run.errFd = fds[0];
    return true;
}

// Reads standard error until the login line arrives (true) or the program ends without it (false).
bool WaitForLoginLine(int fd) {
    std::string seen;
    char buffer[4096];
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<size_t>(n));
        if (seen.find(loginShownLine) != std::string::npos) return true;
    }
}

// The pipe closes first, so a program blocked on writing its log still sees the request to stop.
void EndRaid(RaidRun& run) {
    if (run.errFd >= 0) close(run.errFd);
    if (run.pid > 0) {
        kill(run.pid, SIGTERM);
        int status = 0;
        waitpid(run.pid, &status, 0);
    }
    run = RaidRun();
}

bool WriteReturningProfile(const std::string& folder) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::DataFolder::SetRoot(folder);
    DataConfigManager config;
    if (!config.LoadAllDataConfig()) return false;
    LocalStorage local;
    GameDataStorage storage;
    local.Awake();
    storage.Awake();
    local.LoadAllDataThenDoInit();
    local.basicInformation.silverCoin += 5000;
    local.SaveAllData();
    local.SaveSettingData();
    engine::Prefs::Reload();
    engine::Prefs::SetInt(TutorialManager::isDoneNewHandTutorKey, 1);
    bool isSaved = engine::Prefs::Save() && std::filesystem::exists(engine::DataFolder::PathOf("prefs.json"));
    // The folder's lock goes with its root, so the program can take the folder.
    engine::DataFolder::SetRoot((std::filesystem::path(folder) / "bench-side").string());
    return isSaved;
}

void BM_StartToLogin(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "raid-start-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a data folder");
        return;
    }
    // A returning player's files: the profile written by the game's own storage, the tutorial done.
    if (!WriteReturningProfile(folder)) {
        state.SkipWithError("cannot write the save files");
        std::filesystem::remove_all(folder);
        return;
    }
    // A first run on them, so the folder holds what a played game leaves (log, lock, prefs).
    RaidRun first;
    bool isFirstOk = StartRaid(folder, "120", first) && WaitForLoginLine(first.errFd);
    if (isFirstOk) {
        // It runs its frames to the end, so every file is written before the timed runs.
        char buffer[4096];
        while (read(first.errFd, buffer, sizeof buffer) > 0) {
        }
        close(first.errFd);
        first.errFd = -1;
    }
    EndRaid(first);
    if (!isFirstOk) {
        state.SkipWithError("raid never showed the login screen");
        std::filesystem::remove_all(folder);
        return;
    }
    for (auto _ : state) {
        RaidRun run;
        auto start = std::chrono::steady_clock::now();
        bool isShown = StartRaid(folder, "600", run) && WaitForLoginLine(run.errFd);
        auto end = std::chrono::steady_clock::now();
        EndRaid(run);
        if (!isShown) {
            state.SkipWithError("raid never showed the login screen");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
