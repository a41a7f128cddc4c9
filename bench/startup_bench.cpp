// Process start to the first frame of the login screen: the program raid is started headless on a
// data folder, and the clock stops when it logs that the login screen is shown. BM_StartFloor times
// a trivial SDL program linking the same libraries the same way. Targets (Release build): a returning
// player under 150 ms; a new profile within 1.5 times BM_StartFloor, a 1,000-item warehouse within
// 1.8 times. The very first start on an empty folder (it also looks for the font) is shown, not held.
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
#include "Inventory/ItemEntityManager.h"
#include "Raid/TutorialManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"
#include "support/ServiceFixture.h"

extern char** environ;

namespace {

constexpr const char* loginShownLine = "登录界面已显示";

struct RaidRun {
    pid_t pid = -1;
    int errFd = -1;
};

// Starts the program (raid headless on the folder, or the floor); its standard error comes back
// through a pipe.
bool StartProgram(const char* program, const std::vector<std::string>& args, RaidRun& run) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> words = args;
    words.insert(words.begin(), program);
    std::vector<char*> argv;
    for (auto& a : words) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&run.pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    run.errFd = fds[0];
    return true;
}

bool StartRaid(const std::string& dataDir, const std::string& frames, RaidRun& run) {
    return StartProgram(RAID_EXE, {"--headless", "--seed", "1", "--data-dir", dataDir, "--frames", frames},
                        run);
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

// A returning player's files, written by the game's own storage, the tutorial done; with
// `warehouseItems`, that many one-cell items lie in the warehouse.
bool WriteReturningProfile(const std::string& folder, int warehouseItems) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::DataFolder::SetRoot(folder);
    DataConfigManager config;
    if (!config.LoadAllDataConfig()) return false;
    LocalStorage local;
    GameDataStorage storage;
    ServiceFixture services;
    services.Put(&config);
    services.Put(&local);
    services.PutAs<SavedInventory>(&storage);
    local.LoadAllDataThenDoInit();
    local.basicInformation.silverCoin += 5000;
    if (warehouseItems > 0) {
        // 1,000 one-cell items need 92 extensions beyond the first 80 cells.
        local.basicInformation.realExtensionCount = (warehouseItems + 9) / 10 - 8;
        storage.ReGenerateWarehouseItemGridEntity();
        std::vector<int> smallIds;
        for (const auto& item : config.itemConfigs)
            if (item.width == 1 && item.height == 1) smallIds.push_back(item.itemId);
        int placed = 0;
        for (int i = 0; !smallIds.empty() && placed < warehouseItems && i < 2 * warehouseItems; ++i) {
            int id = smallIds[static_cast<size_t>(i) % smallIds.size()];
            if (storage.warehouseItemGridEntity->TryAddItem(id, ItemEntityData::GetItemOriginalEntityData(id),
                                                            false))
                ++placed;
        }
        if (placed < warehouseItems) return false;
    }
    local.SaveAllData();
    local.SaveSettingData();
    engine::Prefs::Reload();
    engine::Prefs::SetInt(TutorialManager::isDoneNewHandTutorKey, 1);
    bool isSaved = engine::Prefs::Save() && std::filesystem::exists(engine::DataFolder::PathOf("prefs.json"));
    // The folder's lock goes with its root, so the program can take the folder.
    engine::DataFolder::SetRoot((std::filesystem::path(folder) / "bench-side").string());
    return isSaved;
}

std::string MakeFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "raid-start-bench-XXXXXX").string();
    return mkdtemp(folder.data()) ? folder : std::string();
}

// A first run on the folder, to its end, so it holds what a played game leaves (log, lock, prefs, the
// kept font path, the default records of a new player).
bool RunOnce(const std::string& folder) {
    RaidRun first;
    bool isOk = StartRaid(folder, "120", first) && WaitForLoginLine(first.errFd);
    if (isOk) {
        char buffer[4096];
        while (read(first.errFd, buffer, sizeof buffer) > 0) {
        }
        close(first.errFd);
        first.errFd = -1;
    }
    EndRaid(first);
    return isOk;
}

// Times starts of the program until its first screen; a fresh folder per start when `folder` is empty.
void TimeStarts(benchmark::State& state, const char* program, const std::string& folder) {
    for (auto _ : state) {
        std::string dataDir = folder;
        if (folder.empty()) {
            state.PauseTiming();
            dataDir = MakeFolder();
            state.ResumeTiming();
        }
        RaidRun run;
        auto start = std::chrono::steady_clock::now();
        bool isShown = (program == std::string(RAID_EXE) ? StartRaid(dataDir, "600", run)
                                                         : StartProgram(program, {}, run)) &&
                       WaitForLoginLine(run.errFd);
        auto end = std::chrono::steady_clock::now();
        EndRaid(run);
        if (folder.empty()) std::filesystem::remove_all(dataDir);
        if (!isShown) {
            state.SkipWithError("the program never showed its first screen");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void StartOnProfile(benchmark::State& state, bool isReturning, int warehouseItems) {
    std::string folder = MakeFolder();
    if (folder.empty()) {
        state.SkipWithError("cannot make a data folder");
        return;
    }
    if (isReturning && !WriteReturningProfile(folder, warehouseItems)) {
        state.SkipWithError("cannot write the save files");
    } else if (!RunOnce(folder)) {
        state.SkipWithError("raid never showed the login screen");
    } else {
        TimeStarts(state, RAID_EXE, folder);
    }
    std::filesystem::remove_all(folder);
}

void BM_StartFloor(benchmark::State& state) {
    TimeStarts(state, START_FLOOR_EXE, "/");
}
BENCHMARK(BM_StartFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A new player's folder after its first start. Target: within 1.5 times BM_StartFloor.
void BM_StartToLoginNewProfile(benchmark::State& state) {
    StartOnProfile(state, false, 0);
}
BENCHMARK(BM_StartToLoginNewProfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The very first start, on an empty folder.
void BM_StartToLoginFirstEver(benchmark::State& state) {
    TimeStarts(state, RAID_EXE, "");
}
BENCHMARK(BM_StartToLoginFirstEver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Target: under 150 ms.
void BM_StartToLogin(benchmark::State& state) {
    StartOnProfile(state, true, 0);
}
BENCHMARK(BM_StartToLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Target: within 1.8 times BM_StartFloor.
void BM_StartToLoginWarehouse1000(benchmark::State& state) {
    StartOnProfile(state, true, 1000);
}
BENCHMARK(BM_StartToLoginWarehouse1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
