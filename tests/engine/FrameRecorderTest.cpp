// The record command of the clip tool: a picture every EVERY frames, each with the keys held or pressed
// since the last picture, the pointers held, the presses and the caption.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/app/FrameRecorder.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(FrameRecorder, WritesEveryNthFrameWithWhatThePlayerPressed) {
    fs::path dir = fs::temp_directory_path() / ("raid-recorder-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ApplicationConfig config;
    config.backend = BackendKind::Offscreen;
    config.width = 320;
    config.height = 160;
    Application app(config);
    app.LoadScene([](Scene&) {});
    FrameRecorder recorder(app);
    Driver driver(app);
    std::string error;
    for (std::string line :
         {"record start " + (dir / "rec").string() + " 2", std::string("record caption 按 D 移动"),
          std::string("key press D"), std::string("frames 4"), std::string("pointer down 40 30"),
          std::string("frames 2"), std::string("pointer up 40 30"), std::string("frames 2"),
          std::string("record stop"), std::string("frames 4")})
        ASSERT_TRUE(driver.RunLine(line, error)) << line << ": " << error;
    EXPECT_FALSE(driver.RunLine("record start", error));

    std::ifstream in(dir / "rec" / "frames.jsonl");
    std::vector<nlohmann::json> frames;
    for (std::string line; std::getline(in, line);) frames.push_back(nlohmann::json::parse(line));
    // Eight frames ran while recording: pictures of frames 0, 2, 4 and 6.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(recorder.PictureCount(), 4);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(fs::file_size(dir / "rec" / frames[i]["file"].get<std::string>()) > 100u);
        EXPECT_EQ(frames[i]["caption"], "按 D 移动");
    }
    // The one-frame press of D lands in the first picture although it lasted a frame.
    EXPECT_EQ(frames[0]["keys"], nlohmann::json::array({"D"}));
    EXPECT_EQ(frames[1]["keys"], nlohmann::json::array());
    EXPECT_EQ(frames[2]["presses"].size(), 1u);
    EXPECT_EQ(frames[2]["pointers"].size(), 1u);
    EXPECT_EQ(frames[2]["pointers"][0]["x"], 40.0);
    EXPECT_EQ(frames[3]["pointers"].size(), 0u);
    fs::remove_all(dir);
}

TEST(FrameRecorder, APauseCutsTheFramesRunMeanwhile) {
    fs::path dir = fs::temp_directory_path() / ("raid-recorder-cut-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ApplicationConfig config;
    config.backend = BackendKind::Offscreen;
    config.width = 320;
    config.height = 160;
    Application app(config);
    app.LoadScene([](Scene&) {});
    FrameRecorder recorder(app);
    Driver driver(app);
    std::string error;
    EXPECT_FALSE(driver.RunLine("record pause", error)) << "nothing is being recorded yet";
    for (std::string line :
         {"record start " + (dir / "rec").string() + " 3", std::string("frames 4"),
          std::string("record pause"), std::string("key press J"), std::string("frames 30"),
          std::string("record resume"), std::string("frames 4"), std::string("record stop")})
        ASSERT_TRUE(driver.RunLine(line, error)) << line << ": " << error;

    std::ifstream in(dir / "rec" / "frames.jsonl");
    std::vector<nlohmann::json> frames;
    for (std::string line; std::getline(in, line);) frames.push_back(nlohmann::json::parse(line));
    // Frames 0 and 3 before the cut, the first and fourth after it; the press of J fell in the cut.
    ASSERT_EQ(frames.size(), 4u);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i]["file"], "frame-0000" + std::to_string(i) + ".png");
        EXPECT_EQ(frames[i]["keys"], nlohmann::json::array()) << i;
    }
    fs::remove_all(dir);
}
