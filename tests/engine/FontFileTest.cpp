// Which font file text is measured and drawn with: the one found at the first start is kept in the
// data folder and used from then on while it exists; the setting wins over it.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/DataFolder.h"
#include "engine/io/Settings.h"
#include "engine/render/Font.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class FontFileTest : public testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("raid-font-" + std::to_string(::getpid()));
        fs::remove_all(root);
        DataFolder::SetRoot(root.string());
        Font::Shutdown();
    }
    void TearDown() override {
        Font::Shutdown();
        Settings::Reset();
        fs::remove_all(root);
    }
    // A fresh start of the program on the same folder.
    const std::string& Restart() {
        Font::Shutdown();
        return Font::FilePath();
    }
    std::string Kept() {
        std::ifstream in(root / "fontPath.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root;
};

TEST_F(FontFileTest, TheFileFoundAtTheFirstStartIsKeptAndUsedWhileItExists) {
    const std::string found = Restart();
    ASSERT_FALSE(found.empty()) << "the machine has the CJK font";
    EXPECT_EQ(Kept(), found);
    EXPECT_GT(Font::Measure("汉", 40).x, 10.0f);

    // A kept copy elsewhere is what a later start uses: it is not looked up again.
    fs::path copy = root / "copy-of-the-font.ttc";
    fs::copy_file(found, copy);
    std::ofstream(root / "fontPath.txt", std::ios::binary | std::ios::trunc) << copy.string();
    EXPECT_EQ(Restart(), copy.string());
    EXPECT_GT(Font::Measure("汉", 40).x, 10.0f);

    // Once it is gone, the next start finds the font again and keeps that.
    Font::Shutdown();
    fs::remove(copy);
    EXPECT_EQ(Restart(), found);
    EXPECT_EQ(Kept(), found);
}

TEST_F(FontFileTest, TheSettingWinsOverTheKeptFile) {
    const std::string found = Restart();
    ASSERT_FALSE(found.empty());
    fs::path chosen = root / "chosen.ttc";
    fs::copy_file(found, chosen);
    Settings::SetString("fontPath", chosen.string());
    EXPECT_EQ(Restart(), chosen.string());
    // A setting naming no file falls back to the kept one.
    Settings::SetString("fontPath", (root / "missing.ttf").string());
    EXPECT_EQ(Restart(), found);
}

TEST_F(FontFileTest, WidthsAreTheFontFilesOwn) {
    const std::string found = Restart();
    ASSERT_FALSE(found.empty());
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    struct Case {
        const char* text;
        int size;
    };
    for (Case c : {Case{"汉", 40}, Case{"撤离点", 24}, Case{"Raid 42", 18}, Case{"背包已满！", 13}}) {
        TTF_Font* direct = TTF_OpenFont(found.c_str(), c.size);
        ASSERT_NE(direct, nullptr);
        int w = 0;
        int h = 0;
        ASSERT_EQ(TTF_SizeUTF8(direct, c.text, &w, &h), 0);
        EXPECT_EQ(Font::Measure(c.text, c.size).x, static_cast<float>(w)) << c.text;
        EXPECT_EQ(Font::LineHeight(c.size), static_cast<float>(TTF_FontLineSkip(direct))) << c.text;
        TTF_CloseFont(direct);
    }
}

// A font file that cannot be read as a font (empty, or not a font at all) leaves text measured by
// estimate, the same as when no font file is there.
TEST_F(FontFileTest, AFileThatIsNoFontTakesTheEstimatedSizes) {
    for (const char* contents : {"", "not a font, just some bytes"}) {
        fs::path bad = root / "bad.ttf";
        fs::create_directories(root);
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << contents;
        Settings::SetString("fontPath", bad.string());
        EXPECT_EQ(Restart(), bad.string());
        EXPECT_FLOAT_EQ(Font::Measure("汉字", 40).x, 2 * 40 * 0.6f) << '"' << contents << '"';
        EXPECT_FLOAT_EQ(Font::Measure("汉", 40).x, 40 * 0.6f);
        EXPECT_FLOAT_EQ(Font::LineHeight(40), 40 * 1.2f);
        EXPECT_EQ(Font::Get(40), nullptr);
    }
}

}  // namespace
