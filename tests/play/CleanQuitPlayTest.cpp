// Quitting the program in the middle of things: the scene's teardown runs every object's disable and
// destroy hooks, and none of them may leave a warning or an error in the log, while the saves are
// still written as usual.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScriptedRun.h"

namespace fs = std::filesystem;

namespace {

struct QuitCase {
    const char* name;
    const char* prefs;   // prefs.json laid into the data folder first; empty: none
    const char* script;  // the script played before "quit": inline lines, or a file under tests/golden
    bool fromFile;
};

void PrintTo(const QuitCase& run, std::ostream* out) {
    *out << run.name;
}

// Logs in, starts a normal raid and fights until the teammate is busy and bullets and buff icons are
// out of their pools, then quits on the spot.
constexpr const char* kMidRaidFight = R"(frames 5
click MainCanvas/LoginPanel/Box/LocalLoginBtn
frames 3
click MainCanvas/MainMenuPanel/TopBar/Right/StartGameBtn
frames 2
click MainCanvas/ChooseWarPanel/WarSetting/NormalWarBtn
click MainCanvas/ChooseWarPanel/WarSetting/StartGameBtn
frames 40
click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn
frames 2
key down W
seconds 1.5
key up W
key down J
seconds 8
key up J
key press R
seconds 2.5
key down J
seconds 4
key up J
key press R
)";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log's warning and error lines.
std::vector<std::string> Complaints(const std::string& log) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find("[WARN]") != std::string::npos || line.find("[ERROR]") != std::string::npos)
            found.push_back(line);
    return found;
}

class CleanQuitPlayTest : public testing::TestWithParam<QuitCase> {
  protected:
    void SetUp() override { dir = OpenRunFolder("raid-quit-" + std::string(GetParam().name)); }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir, ec);
    }

    int Play(const fs::path& script) { return PlayScriptIn(dir, RAID_EXE, script, 7); }

    fs::path dir;
};

TEST_P(CleanQuitPlayTest, QuittingLogsNoWarningAndKeepsTheSaves) {
    const QuitCase& run = GetParam();
    std::string script = run.script;
    if (run.fromFile) {
        fs::path file = fs::path(RAID_SOURCE_DIR) / "tests" / "golden" / run.script;
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        script = Read(file);
    }
    if (*run.prefs) std::ofstream(dir / "data" / "prefs.json") << run.prefs;
    std::ofstream(dir / "play.script") << script << "\nquit\n";

    ASSERT_EQ(Play(dir / "play.script"), 0) << Read(dir / "err.txt");

    std::vector<std::string> complaints = Complaints(Read(dir / "data" / "game.log"));
    std::ostringstream shown;
    for (const std::string& line : complaints) shown << "  " << line << "\n";
    EXPECT_TRUE(complaints.empty()) << "the log of a clean quit holds:\n" << shown.str();

    for (const char* save : {"basicInformation.json", "warehouseItemGridEntity.json",
                             "mainPlayerEquipomentData.json", "saveJournal.json"})
        EXPECT_TRUE(fs::is_regular_file(dir / "data" / save)) << save << " was not written";
}

constexpr const char* kReturning = R"({"isDoneNewHandTutor": 1})";

INSTANTIATE_TEST_SUITE_P(Runs, CleanQuitPlayTest,
                         testing::Values(QuitCase{"mid_raid_fight", kReturning, kMidRaidFight, false},
                                         QuitCase{"tutorial_raid", "", "new_player_tutorial.script", true}),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
