// Starting the raid program the way a new user does: the mistakes that must end it at once with a clear
// message, and the files and folders it finds by itself.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Unlike a fixture that fixes the whole command, this one lets a test choose the environment and
// leave out the data folder option. The data folder exists before the run, so a test can plant a
// settings file in it.
class PlayStartTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("raid-start-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Exit code of raid run with env before it; a run that does not end in 30 s reads as 124.
    int Run(const std::string& env, const std::string& options) {
        // env is pasted in as shell text, so it may be assignments, an "env -u" prefix or the left
        // side of a pipe. The timeout matters because a windowed run that wrongly starts could
        // wait for a user.
        std::string cmd = env + " SDL_AUDIODRIVER=dummy timeout 30 '" + std::string(RAID_EXE) + "' " +
                          options + " > '" + (dir / "out.txt").string() + "' 2> '" +
                          (dir / "err.txt").string() + "'";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The leading space lets callers append this straight to their options.
    std::string DataDir() const { return " --data-dir '" + (dir / "data").string() + "'"; }
    // The shell empties err.txt at the start of a run, so this holds the messages of the latest
    // run alone.
    std::string Err() const { return Read(dir / "err.txt"); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir;
};

}  // namespace

TEST_F(PlayStartTest, WithoutADisplayAWindowedRunSaysSoAndSuggestsHeadless) {
    // SDL's dummy driver, and no display at all (where SDL would quietly draw offscreen).
    for (const std::string& env : {std::string("SDL_VIDEODRIVER=dummy"),
                                   std::string("env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY")}) {
        // Without --headless the run needs a window, so five frames must not end in a quiet
        // success. Exit code 1 and the message are checked for both environments.
        EXPECT_EQ(Run(env, "--frames 5" + DataDir()), 1) << env << "\n" << Err();
        EXPECT_NE(Err().find("no display"), std::string::npos) << env << "\n" << Err();
        EXPECT_NE(Err().find("--headless"), std::string::npos) << env;
    }
}

TEST_F(PlayStartTest, ADataFolderThatCannotBeMadeEndsTheRunWithOne) {
    // A plain file in the place of a parent folder blocks creation whatever rights the user has,
    // so this works for root too.
    std::ofstream(dir / "a-file") << "not a folder";
    std::string blocked = (dir / "a-file" / "saves").string();
    // DataDir() is left out here because the blocked path takes its place.
    EXPECT_EQ(Run("SDL_VIDEODRIVER=dummy", "--headless --frames 2 --data-dir '" + blocked + "'"), 1) << Err();
    EXPECT_NE(Err().find("The data folder " + blocked + " cannot be created or written"), std::string::npos)
        << Err();
}

TEST_F(PlayStartTest, ABrokenSettingsFileIsMovedAsideAndTheGameStillStarts) {
    // The JSON stops after the key, so parsing must fail.
    std::ofstream(dir / "data" / "settings.json") << "{\"fontPath\": ";
    ASSERT_EQ(Run("SDL_VIDEODRIVER=dummy", "--headless --frames 2" + DataDir()), 0) << Err();
    EXPECT_FALSE(fs::exists(dir / "data" / "settings.json"));
    // The damaged text is kept byte for byte, so a user can still rescue settings from it.
    EXPECT_EQ(Read(dir / "data" / "settings.json.bad-1"), "{\"fontPath\": ");
    EXPECT_NE(Err().find("settings.json cannot be parsed"), std::string::npos) << Err();
}

TEST_F(PlayStartTest, AssetsComeFromTheOptionOrTheSettingAndAMissingFolderIsRefused) {
    fs::path copy = dir / "my-assets";
    // The test works on a copy because it deletes the tables further down, which must not happen
    // in the source tree.
    fs::copy(fs::path(RAID_SOURCE_DIR) / "assets", copy, fs::copy_options::recursive);
    // A dump on the script's first line already holds what the start-up loaded.
    std::ofstream(dir / "s.txt") << "dump-state " << (dir / "state.json").string() << "\n";
    std::string script = " --script '" + (dir / "s.txt").string() + "'";
    ASSERT_EQ(
        Run("SDL_VIDEODRIVER=dummy", "--headless --assets-dir '" + copy.string() + "'" + script + DataDir()),
        0)
        << Err();
    EXPECT_EQ(Err().find("[ERROR]"), std::string::npos) << Err();
    auto state = nlohmann::json::parse(Read(dir / "state.json"));
    // The script has no frames line, so the dump is taken at frame 0.
    EXPECT_EQ(state["scene"]["frame"], 0);
    EXPECT_TRUE(state.contains("BasicInformation")) << state.dump();
    EXPECT_TRUE(state.contains("warehouseItemGridEntity"));

    // This settings file stays in the data folder for the remaining runs of the test.
    std::ofstream(dir / "data" / "settings.json")
        << "{\"assetsDir\": \"" << (dir / "nowhere").string() << "\"}";
    // No --assets-dir is given, so the folder named in the settings is used and refused.
    EXPECT_EQ(Run("SDL_VIDEODRIVER=dummy", "--headless --frames 1" + DataDir()), 1);
    EXPECT_NE(Err().find("The assets folder " + (dir / "nowhere").string() + " does not exist"),
              std::string::npos)
        << Err();
    // The option wins over the setting.
    EXPECT_EQ(Run("SDL_VIDEODRIVER=dummy",
                  "--headless --frames 1 --assets-dir '" + copy.string() + "'" + DataDir()),
              0)
        << Err();
    // Tables missing from the chosen folder are reported, so the folder really is the one read.
    fs::remove_all(copy / "DataConfig");
    // Missing tables are reported on stderr but do not stop the start, hence exit code 0 together
    // with a message.
    EXPECT_EQ(Run("SDL_VIDEODRIVER=dummy",
                  "--headless --frames 1 --assets-dir '" + copy.string() + "'" + DataDir()),
              0);
    EXPECT_NE(Err().find("DataConfig/"), std::string::npos) << Err();
}

TEST_F(PlayStartTest, ScriptMistakesEndTheRunNamingTheLine) {
    struct Case {
        std::string script;
        std::string message;
    };
    for (const Case& c : {Case{"frames 2\nkey press NotAKey\n", "s.txt:2: unknown key 'NotAKey'"},
                          Case{"key press \"\"\n", "s.txt:1: key needs a key name"},
                          Case{"frames 99999999\n", "s.txt:1: frames needs a count from 0 to"}}) {
        std::ofstream(dir / "s.txt") << c.script;
        EXPECT_EQ(Run("SDL_VIDEODRIVER=dummy",
                      "--headless --script '" + (dir / "s.txt").string() + "'" + DataDir()),
                  1)
            << c.script;
        EXPECT_NE(Err().find(c.message), std::string::npos) << Err();
    }
    // A folder exists as a path but cannot be read as a script, so it needs a message of its own.
    EXPECT_EQ(Run("SDL_VIDEODRIVER=dummy", "--headless --script '" + dir.string() + "'" + DataDir()), 1);
    EXPECT_NE(Err().find("it is a folder"), std::string::npos) << Err();
}

// A script on a pipe can be read only once: it must still run, fail and take its screenshots.
TEST_F(PlayStartTest, AScriptOnAPipeRunsLikeAFile) {
    const std::string pipe = "SDL_VIDEODRIVER=dummy";
    std::ofstream(dir / "bad.txt") << "frames 2\nkey press NotAKey\n";
    // The pipe's left side travels in env, with the driver assignment after the bar, so the
    // assignment reaches raid and not cat. A pipeline's exit code is that of its last command,
    // here raid's under timeout.
    EXPECT_EQ(Run("cat '" + (dir / "bad.txt").string() + "' | " + pipe,
                  "--headless --script /dev/stdin" + DataDir()),
              1);
    // The message names the script by the path given on the command line.
    EXPECT_NE(Err().find("/dev/stdin:2: unknown key 'NotAKey'"), std::string::npos) << Err();

    const fs::path shot = dir / "pipe.png";
    std::ofstream(dir / "good.txt") << "frames 2\nscreenshot " << shot.string() << "\n";
    EXPECT_EQ(Run("cat '" + (dir / "good.txt").string() + "' | " + pipe,
                  "--headless --script /dev/stdin" + DataDir()),
              0)
        << Err();
    // file_size throws on a missing file, so the existence is asserted first and prints the run's
    // messages.
    ASSERT_TRUE(fs::exists(shot)) << Err();
    EXPECT_GT(fs::file_size(shot), 1000u);
}
