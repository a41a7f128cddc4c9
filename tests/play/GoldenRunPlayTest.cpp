// Whole scripted runs of the program, compared with the states checked in under tests/golden: each
// script is played by the raid program headless with a fixed seed in a fresh data folder, its
// dump-state files are passed through GoldenFilter and put together as one JSON object, and that
// object must equal tests/golden/<script>.json. tools/update_goldens.sh writes them again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GoldenFilter.h"
#include "support/ScriptedRun.h"

namespace fs = std::filesystem;

namespace {

struct GoldenRun {
    const char* script;  // tests/golden/<script>.script, compared with tests/golden/<script>.json
    // prefs.json laid into the data folder before the start (a returning player); empty: none.
    const char* prefs;
};

// The test's name says which script it is.
void PrintTo(const GoldenRun& run, std::ostream* out) {
    *out << run.script;
}

constexpr uint64_t kSeed = 7;
constexpr size_t kMaxShownChanges = 40;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Tail(const std::string& text, size_t lines) {
    size_t at = text.size();
    for (size_t n = 0; n <= lines && at > 0; ++n) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

// One line per change, "path: golden -> now", as a JSON patch from the golden to this run names it.
std::string Changes(const nlohmann::json& golden, const nlohmann::json& now) {
    nlohmann::json patch = nlohmann::json::diff(golden, now);
    std::ostringstream out;
    size_t shown = 0;
    for (const auto& change : patch) {
        if (shown++ == kMaxShownChanges) {
            out << "  ... and " << patch.size() - kMaxShownChanges << " more\n";
            break;
        }
        std::string path = change["path"].get<std::string>();
        std::string op = change["op"].get<std::string>();
        nlohmann::json::json_pointer pointer(path);
        out << "  " << path << ": ";
        if (op == "add")
            out << "(none) -> " << change["value"].dump();
        else if (op == "remove")
            out << golden.at(pointer).dump() << " -> (none)";
        else
            out << golden.at(pointer).dump() << " -> " << change["value"].dump();
        out << "\n";
    }
    return out.str();
}

class GoldenRunPlayTest : public testing::TestWithParam<GoldenRun> {
  protected:
    void SetUp() override { dir = OpenRunFolder("raid-golden-" + std::string(GetParam().script)); }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir, ec);
    }

    // Plays the script in the run folder (its dump-state paths are relative to it); the exit code.
    int Play(const fs::path& script) { return PlayScriptIn(dir, RAID_EXE, script, kSeed); }

    // Every dump of the run, filtered, by file name without its extension.
    nlohmann::json Dumps() {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        nlohmann::json dumps = nlohmann::json::object();
        for (const fs::path& file : files) {
            nlohmann::json state = nlohmann::json::parse(Read(file), nullptr, false);
            EXPECT_FALSE(state.is_discarded()) << file;
            dumps[file.stem().string()] = GoldenFilter::Apply(state, (dir / "data").string());
        }
        return dumps;
    }

    fs::path dir;
};

TEST_P(GoldenRunPlayTest, TheScriptedRunDumpsTheGoldenStates) {
    const GoldenRun& run = GetParam();
    fs::path goldens = fs::path(RAID_SOURCE_DIR) / "tests" / "golden";
    fs::path script = goldens / (std::string(run.script) + ".script");
    fs::path golden = goldens / (std::string(run.script) + ".json");
    ASSERT_TRUE(fs::is_regular_file(script)) << script;
    if (*run.prefs) std::ofstream(dir / "data" / "prefs.json") << run.prefs;

    ASSERT_EQ(Play(script), 0) << Tail(Read(dir / "err.txt"), 20);
    nlohmann::json now = Dumps();
    ASSERT_FALSE(now.empty()) << "the script wrote no dump-state";

    if (std::getenv("RAID_UPDATE_GOLDENS")) {
        std::ofstream(golden, std::ios::binary) << now.dump(1, ' ', false) << "\n";
        GTEST_SKIP() << "wrote " << golden;
    }
    ASSERT_TRUE(fs::is_regular_file(golden))
        << golden << " is missing; write it with tools/update_goldens.sh";
    nlohmann::json expected = nlohmann::json::parse(Read(golden), nullptr, false);
    ASSERT_FALSE(expected.is_discarded()) << golden << " is not JSON";
    fs::path actual = fs::path(RAID_BINARY_DIR) / ("golden-" + std::string(run.script) + ".json");
    if (now != expected) std::ofstream(actual, std::ios::binary) << now.dump(1, ' ', false) << "\n";
    EXPECT_TRUE(now == expected) << "the run of " << script.filename().string() << " differs from "
                                 << golden.filename().string() << " (golden -> now):\n"
                                 << Changes(expected, now) << "this run is in " << actual.string()
                                 << "; if the change is intended, write the goldens again with "
                                    "tools/update_goldens.sh and check them in";
}

constexpr const char* kReturning = R"({"isDoneNewHandTutor": 1})";

INSTANTIATE_TEST_SUITE_P(
    Scripts, GoldenRunPlayTest,
    testing::Values(GoldenRun{"new_player_tutorial", ""}, GoldenRun{"returning_raid", kReturning},
                    GoldenRun{"death_and_revive", kReturning}, GoldenRun{"base_visit", kReturning}),
    [](const testing::TestParamInfo<GoldenRun>& info) { return std::string(info.param.script); });

}  // namespace
