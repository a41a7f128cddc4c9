// Resident memory of the game over four raids from the main menu, each through three maps and a
// settlement, drawn every frame offscreen at 1920 x 1080: the process's resident peak, and what it holds
// after each raid. Each run is a process of its own, so nothing before it counts.
// Target: peak under 150 MiB (Release build). RAID_BENCH_WINDOW=1 draws in a real window instead (under
// Xvfb; SDL_RENDER_DRIVER=software picks the software renderer), for the window's own figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/ExitType.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "UI/MainCanvas/UIManager.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"
#include "engine/ui/UiDriverCommands.h"
#include "scene/GameScene.h"

namespace {

constexpr int kRaids = 4;
// Counts the starting map too: the level loop begins at 1, so 3 maps means two transfers.
constexpr int kMapsPerRaid = 3;
constexpr int kPistolItemId = 245;
constexpr const char* kMenu = "MainCanvas/MainMenuPanel/TopBar/Right";
constexpr const char* kSetting = "MainCanvas/ChooseWarPanel/WarSetting";

// The second field of statm is the resident set in pages, so it is scaled by the page size: 25600
// pages of 4096 bytes give 100 MiB. An unreadable file leaves both counts at 0 and the result is
// 0.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// This is a high-water mark that does not fall when memory is released, so one reading at the end
// of the walk covers all the raids.
double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kibibytes on Linux
}

// The figures of one walk: the peak, then the resident memory at the menu and after each raid; the
// peak is negative when the walk went wrong.
using Figures = std::array<double, 2 + kRaids>;

// Runs in the forked child. One flag, isWalked, carries success through the walk: once it is false
// the && chains skip the remaining clicks and the raid loop stops, while the frames already
// scheduled in that raid still run.
Figures WalkFourRaids(bool isWindow) {
    Figures figures{};
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // mkdtemp writes the generated name over the X characters, so the pattern has to be a writable
    // array.
    char pattern[] = "/tmp/memory-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    engine::DataFolder::SetRoot(folder);
    engine::Prefs::Reload();
    engine::Prefs::SetInt("isDoneNewHandTutor", 1);
    {
        engine::ApplicationConfig config;
        config.backend = isWindow ? engine::BackendKind::Window : engine::BackendKind::Offscreen;
        config.isFixedFrameTime = true;
        config.width = 1920;
        config.height = 1080;
        engine::Application app(config);
        engine::RegisterUiDriverCommands();
        app.LoadScene(BuildGameScene);
        engine::Driver driver(app);
        driver.Seed(7);
        driver.Frames(3);
        GameManager* game = GameManager::Instance();
        auto run = [&](const std::string& line) {
            std::string error;
            return driver.RunLine(line, error);
        };
        // The dialog may or may not appear, so its absence does not fail the walk and the click's
        // result is dropped.
        auto declinePainkiller = [&] {
            UIManager* ui = UIManager::Instance();
            if (ui && ui->confirmDialog && ui->confirmDialog->activeInHierarchy())
                run("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");
        };
        bool isWalked = game && run("click MainCanvas/LoginPanel/Box/LocalLoginBtn");
        driver.Frames(30);
        figures[1] = ResidentMiB();
        for (int raid = 0; raid < kRaids && isWalked; ++raid) {
            // Repeated before each raid, while the game is still at the menu.
            GameDataStorage::Instance()->weaponItemGridEntity->TryAddItem(
                kPistolItemId, ItemEntityManager::GetItemOriginalEntityData(kPistolItemId));
            isWalked = run(std::string("click ") + kMenu + "/StartGameBtn");
            driver.Frames(2);
            isWalked = isWalked && run(std::string("click ") + kSetting + "/NormalWarBtn") &&
                       run(std::string("click ") + kSetting + "/StartGameBtn");
            driver.Frames(40);
            declinePainkiller();
            driver.Frames(60);
            isWalked = isWalked && game->gameState() == GameState::battle;
            MapManager* map = MapManager::Instance();
            // Each pass leaves the current map through a next-level exit, then runs frames for the
            // new map before looking for an exit again.
            for (int level = 1; level < kMapsPerRaid && isWalked; ++level) {
                // Exits are numbered from 1 and 0 means none found: a nextLevel entry at index 2
                // gives next = 3. The first match wins.
                int next = 0;
                for (size_t i = 0; i < map->exitTypeList.size() && next == 0; ++i)
                    if (map->exitTypeList[i] == ExitType::nextLevel) next = static_cast<int>(i) + 1;
                // Without such an exit the raid goes straight to its settlement with fewer maps,
                // and isWalked stays true.
                if (next == 0) break;
                map->TransferToNextMap(next);
                driver.Frames(60 * 3);
                declinePainkiller();
                driver.Frames(60);
            }
            // Ends the raid from whichever map was reached; the settlement state is checked only
            // after ten frames have run.
            game->Fail();
            driver.Frames(10);
            isWalked = isWalked && game->gameState() == GameState::settlement &&
                       run("click MainCanvas/SettlementPanel/LeaveGameBtn");
            driver.Frames(30);
            isWalked = isWalked && game->gameState() == GameState::mainMenu;
            figures[2 + raid] = ResidentMiB();
        }
        // Read before Shutdown, while the game is still loaded. The negative value is how the
        // parent learns of a failed walk, since the child still exits with 0 once the array is
        // written.
        figures[0] = isWalked ? PeakMiB() : -1.0;
        app.Shutdown();
    }
    // The application's scope has closed by now, so nothing of it is left using the folder.
    std::filesystem::remove_all(folder);
    return figures;
}

void BM_FourRaidsPeakMemory(benchmark::State& state) {
    const bool isWindow = std::getenv("RAID_BENCH_WINDOW") != nullptr;
    Figures figures{};
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        // Empties the stdio buffers before they are copied into the child, which could otherwise
        // print the parent's pending text a second time.
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            Figures walked = WalkFourRaids(isWindow);
            ssize_t written = write(fds[1], walked.data(), sizeof walked);
            // _exit skips the exit handlers and static destructors the child inherited from the
            // benchmark process.
            _exit(written == static_cast<ssize_t>(sizeof walked) ? 0 : 1);
        }
        // With the parent's write end closed, a child that dies early makes read return 0 instead
        // of blocking forever.
        close(fds[1]);
        // Six doubles are 48 bytes, below the pipe's atomic write size, so a single read receives
        // them whole.
        ssize_t got = read(fds[0], figures.data(), sizeof figures);
        close(fds[0]);
        int status = 0;
        // Reaps the child; success is judged by the byte count and the sign of the peak, not by
        // this status.
        waitpid(child, &status, 0);
        if (got != static_cast<ssize_t>(sizeof figures) || figures[0] < 0.0) {
            state.SkipWithError("the walk through four raids did not finish");
            return;
        }
    }
    state.counters["peakMiB"] = figures[0];
    state.counters["menuMiB"] = figures[1];
    for (int raid = 0; raid < kRaids; ++raid)
        state.counters["raid" + std::to_string(raid + 1) + "MiB"] = figures[2 + static_cast<size_t>(raid)];
}
// One iteration is one complete walk in one child; with more, the counters would show the last
// walk only.
BENCHMARK(BM_FourRaidsPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
