// settings.json: values read by key with built-in defaults; a broken file is kept aside, never reused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Settings.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Gives each test an empty data folder, named by process id, and makes it the root before anything
// is loaded. Settings is reached through static calls, so TearDown resets it; otherwise values
// loaded by one test could show up in the next.
class SettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("raid-settings-" + std::to_string(::getpid()));
        fs::remove_all(root);
        DataFolder::SetRoot(root.string());
    }
    void TearDown() override {
        Settings::Reset();
        fs::remove_all(root);
    }
    // Binary mode keeps the bytes as given, which the byte-for-byte comparison relies on. The
    // temporary stream closes at the end of the statement, so Load finds the whole text.
    void Write(const std::string& text) { std::ofstream(root / "settings.json", std::ios::binary) << text; }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path root;
};

}  // namespace

TEST_F(SettingsTest, StoredValuesWinAndMissingKeysKeepTheirDefaults) {
    // fontPath is a number here on purpose, to be asked for as a string later, and serverBaseUrl
    // is left out. Both must end in the caller's default.
    Write(R"({"assetsDir": "/opt/raid/assets", "fontSize": 3, "volume": 0.5, "fontPath": 7})");
    Settings::Load();
    EXPECT_EQ(Settings::GetString("assetsDir", ""), "/opt/raid/assets");
    EXPECT_EQ(Settings::GetInt("fontSize", 1), 3);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume", 1.0f), 0.5f);
    EXPECT_EQ(Settings::GetString("fontPath", "built-in"), "built-in")
        << "a value of the wrong type is ignored";
    EXPECT_EQ(Settings::GetString("serverBaseUrl", "http://localhost"), "http://localhost");
}

TEST_F(SettingsTest, ABrokenFileIsMovedAsideByteForByteAndDefaultsAreUsed) {
    // The first text is cut off and does not parse. The second is valid JSON, but an array has no
    // keys to read settings from, so it is treated as broken as well.
    for (const std::string& broken : {std::string("{\"assetsDir\": "), std::string("[1, 2]")}) {
        Write(broken);
        // A new capture in each round keeps the error logged for the first text from satisfying
        // the check for the second.
        LogCapture log;
        Settings::Load();
        EXPECT_EQ(Settings::GetString("assetsDir", "default"), "default") << broken;
        EXPECT_FALSE(fs::exists(root / "settings.json")) << broken;
        ASSERT_TRUE(fs::exists(root / "settings.json.bad-1")) << broken;
        EXPECT_EQ(Read(root / "settings.json.bad-1"), broken);
        EXPECT_TRUE(log.Contains("moved to " + (root / "settings.json.bad-1").string(), LogLevel::Error));
        // Frees the name, since the next round again expects its file under bad-1.
        fs::remove(root / "settings.json.bad-1");
    }
    Settings::Load();  // no file at all: quietly the defaults
    EXPECT_EQ(Settings::GetString("assetsDir", "default"), "default");
}
