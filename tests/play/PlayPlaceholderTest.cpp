// Runs the raid program headless with a script, the way CI and a developer would, and checks its
// exit code, the state it dumps, its screenshot and its log.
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

// Gives a test a folder of its own under the system's temp directory. Scripts, dumps, pictures,
// err.txt and the game's data folder land there, so a run does not touch a developer's saves.
class PlayTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the test name does
        // the same within one process.
        dir = fs::temp_directory_path() / ("raid-play-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run skips TearDown, and process ids come round again, so leftovers are cleared
        // before the folder is made.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Exit code of raid with these options; stderr goes to err.txt.
    int Run(const std::string& options) {
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(RAID_EXE) + "' " +
                          options + " --data-dir '" + (dir / "data").string() + "' 2> '" +
                          (dir / "err.txt").string() + "'";
        int status = std::system(cmd.c_str());
        // std::system returns a wait status, on Linux 256 for exit code 1, so the code must be
        // unpacked. A shell that did not exit normally reads as -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Script(const std::string& text) {
        fs::path p = dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the text is written before
        // raid opens the file.
        std::ofstream(p) << text;
        return p.string();
    }
    // A missing file reads as an empty string, so a lost dump or picture fails in the caller's
    // parse or size check.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir;
};

}  // namespace

TEST_F(PlayTest, ScriptedRunMovesTheMarkerDumpsStateAndTakesAScreenshot) {
    std::string state = (dir / "state.json").string();
    std::string shot = (dir / "shot.png").string();
    // The script runs 5 + 10 + 1 + 2 = 18 frames before the dump, which is the frame number
    // checked below.
    std::string script = Script(
        "seed 3\nframes 5\nkey press D\nframes 10\npointer down 300 200\nframes 1\n"
        "pointer up 300 200\nframes 2\ndump-state " +
        state + "\nscreenshot " + shot + "\n");
    ASSERT_EQ(Run("--headless --scene placeholder --script '" + script + "'"), 0) << Read(dir / "err.txt");

    auto json = nlohmann::json::parse(Read(state));
    EXPECT_EQ(json["scene"]["frame"], 18);
    EXPECT_EQ(json["placeholder"]["pointerDowns"], 1);
    EXPECT_EQ(json["placeholder"]["keyPresses"], 1);
    EXPECT_EQ(json["placeholder"]["marker"]["x"], 300.0);
    EXPECT_EQ(json["placeholder"]["marker"]["y"], 200.0);

    std::string png = Read(shot);
    // The size is asserted first because substr throws past the end. The letters start at offset
    // 1, after a signature byte that is not text.
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_NE(Read(dir / "data" / "game.log").find("raid starts"), std::string::npos);
}

TEST_F(PlayTest, FramesAndScreenshotOptionsWriteAPictureAfterTheLastFrame) {
    std::string shot = (dir / "after.png").string();
    ASSERT_EQ(Run("--headless --frames 30 --window 640x320 --screenshot '" + shot + "'"), 0)
        << Read(dir / "err.txt");
    std::string png = Read(shot);
    ASSERT_GT(png.size(), 24u);
    // Width and height sit big-endian in the IHDR chunk.
    auto be32 = [&](size_t at) {
        // The step through uint8_t stops sign extension where char is signed. 640 is the bytes 0,
        // 0, 2, 128, so 2 * 256 + 128; a signed 128 would spoil the sum.
        return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 320u);
}

TEST_F(PlayTest, AFailingScriptLineExitsWithOneAndNamesTheLine) {
    std::string script = Script("frames 2\nexplode now\n");
    EXPECT_EQ(Run("--headless --script '" + script + "'"), 1);
    EXPECT_NE(Read(dir / "err.txt").find("script.txt:2: unknown command 'explode'"), std::string::npos)
        << Read(dir / "err.txt");
}

TEST_F(PlayTest, UnknownOptionsAndScenesAreRefused) {
    EXPECT_EQ(Run("--headless --bogus"), 2);
    EXPECT_EQ(Run("--headless --scene nowhere"), 2);
    EXPECT_NE(Read(dir / "err.txt").find("Unknown scene 'nowhere'"), std::string::npos);
}
