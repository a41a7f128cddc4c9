// The key-value store: typed values, deletion, a restart, a clean exit and a broken file.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonText.h"
#include "engine/io/Prefs.h"

using namespace engine;

using PrefsTest = coretest::CoreTest;

// Reload stands in for the restart: it drops the values in memory and reads the file again, so
// what is checked afterwards has been through Save. The non-ASCII key and value show that UTF-8
// survives the trip.
TEST_F(PrefsTest, ValuesSurviveARestartWithTheirTypes) {
    Prefs::SetInt("isDoneNewHandTutor", 1);
    Prefs::SetFloat("musicVolume", 0.25f);
    Prefs::SetString("lastGetRewardDate", "2026-12-26");
    Prefs::SetString("盾兵信息", "见过");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::HasUnsavedChanges());

    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("isDoneNewHandTutor"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("musicVolume", 0.5f), 0.25f);
    EXPECT_EQ(Prefs::GetString("lastGetRewardDate"), "2026-12-26");
    EXPECT_EQ(Prefs::GetString("盾兵信息"), "见过");
    // A value read as another type gives the caller's default.
    EXPECT_EQ(Prefs::GetInt("musicVolume", -1), -1);
    EXPECT_EQ(Prefs::GetString("isDoneNewHandTutor", "none"), "none");
    // Reading an integer as a float is the exception to the rule above: the stored 1 is converted
    // to 1.0. The other way round, the stored 0.25 is not cut to an int but gives the caller's -1.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("isDoneNewHandTutor"), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("effectVolume", 0.5f), 0.5f);
}

TEST_F(PrefsTest, DeletedKeysAreGoneAfterASave) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    // Puts "a" into the file first, so that the later save has something to remove. Without it the
    // check after Reload would pass even if deletions never reached the file.
    Prefs::Save();
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    // DeleteKey takes effect in memory at once, but the file still holds "a" until this save; a
    // Reload before it would bring the key back.
    Prefs::Save();
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, UnsavedValuesAreSavedOnACleanExit) {
    Prefs::SetInt("effectVolume", 3);
    // Ending the application must write the pending value, as the test makes no Save call. It has
    // to come before Reload, which throws unsaved values away.
    app.reset();  // the application ends
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("effectVolume"), 3);
}

TEST_F(PrefsTest, UnsavedValuesAreLostWithoutASaveOrCleanExit) {
    Prefs::SetInt("x", 1);
    Prefs::Reload();  // a crash: memory is gone
    EXPECT_FALSE(Prefs::HasKey("x"));
}

TEST_F(PrefsTest, ABrokenFileIsMovedAsideAndTheBackupIsUsed) {
    Prefs::SetInt("musicVolume", 7);
    Prefs::Save();
    Prefs::SetInt("musicVolume", 8);
    Prefs::Save();  // prefs.json.bak now holds 7
    {
        // Only the main file is overwritten, so the backup still holds 7. The inner block closes
        // the stream, which puts the text on disk before Reload reads it.
        std::ofstream out(DataFolder::PathOf("prefs.json"), std::ios::trunc);
        out << "{ not json";
    }
    LogCapture log;
    Prefs::Reload();
    // The backup is one save behind, so recovery gives 7 and the 8 of the last save is lost.
    EXPECT_EQ(Prefs::GetInt("musicVolume"), 7);
    EXPECT_TRUE(log.Contains("prefs.json cannot be read", LogLevel::Error));
    EXPECT_TRUE(std::filesystem::exists(DataFolder::PathOf("prefs.json.bad-1")));
    // The damaged text must be kept unchanged under the new name, so that it can still be looked
    // at or repaired by hand.
    std::ifstream aside(DataFolder::PathOf("prefs.json.bad-1"));
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "{ not json");
}

// Runs without the fixture and makes its own folder, named by process id so that test processes
// running side by side do not share files.
TEST(IoPrefsBackupTest, AMissingPrefsFileUsesItsBackupAndADeepBackupIsRefused) {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("raid-prefs-bak-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    engine::DataFolder::SetRoot(dir);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // Reload. There is no prefs.json at this point; a missing main file has to lead to the backup
    // just as a broken one does.
    std::ofstream(dir + "/prefs.json.bak") << "{\"lastGetRewardDate\":\"2024-01-02\"}";
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetString("lastGetRewardDate"), "2024-01-02");

    std::filesystem::remove(dir + "/prefs.json.bak");
    std::ofstream(dir + "/prefs.json") << "{broken";
    // This text is well-formed JSON, but 100000 levels are far beyond the limit of 64. With the
    // main file broken too, neither can be used.
    std::ofstream(dir + "/prefs.json.bak") << std::string(100000, '[') << std::string(100000, ']');
    engine::Prefs::Reload();
    // The date read from the first backup must not linger in memory when a later Reload finds
    // nothing usable. Saving must still work from that empty state.
    EXPECT_FALSE(engine::Prefs::HasKey("lastGetRewardDate"));
    EXPECT_TRUE(engine::Prefs::Save());
    engine::Prefs::Reload();
    std::filesystem::remove_all(dir);
}

TEST(IoJsonTextTest, NestingBeyondTheLimitIsRefusedBeforeParsing) {
    // Brackets inside a string do not count as nesting: this text is three levels deep, and the
    // four in the value of "b" add nothing.
    EXPECT_TRUE(engine::JsonText::Parse("{\"a\":[[1]],\"b\":\"[[[[\"}"));
    std::string deep = std::string(65, '[') + std::string(65, ']');
    std::string error;
    EXPECT_FALSE(engine::JsonText::Parse(deep, &error));
    EXPECT_NE(error.find("nested"), std::string::npos);
    // The bound itself is allowed: 64 levels pass and 65 are refused.
    EXPECT_TRUE(engine::JsonText::Parse(std::string(64, '[') + std::string(64, ']')));
    // Too deep is the verdict whatever else is wrong, before or after the deep part, and in objects.
    std::string deepObject;
    for (int i = 0; i < 65; ++i) deepObject += "{\"a\":";
    deepObject.append("1").append(65, '}');
    // The lone low surrogate is an error in its own right and stands before the deep part, so a
    // parser reading from the left would report it first. The message must speak of nesting all
    // the same.
    std::string surrogateFirst = std::string("[\"\\udc00\",").append(deep).append("]");
    std::string trailingByte = std::string(deep).append("x");
    std::string byteOrderMark = std::string("\xEF\xBB\xBF").append(deep);
    for (const std::string& text : {deepObject, surrogateFirst, trailingByte, byteOrderMark}) {
        // Cleared in each round, or the message left by the previous text could satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(engine::JsonText::Parse(text, &error)) << text.substr(0, 12);
        EXPECT_NE(error.find("nested"), std::string::npos) << text.substr(0, 12);
    }
}
