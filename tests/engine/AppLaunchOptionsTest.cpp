// Command-line options of the program.
#include <gtest/gtest.h>

#include "engine/app/LaunchOptions.h"

using engine::LaunchOptions;

TEST(LaunchOptionsTest, ReadsEveryOption) {
    std::string error;
    // The option --headless stands alone, while each other option takes the next argument as its
    // value. The size 1600x800 is split at the x into width and height.
    auto o = LaunchOptions::Parse(
        {"--headless", "--script", "s.txt", "--data-dir", "/tmp/d", "--seed", "7", "--window", "1600x800",
         "--frames", "120", "--screenshot", "shot.png", "--scene", "placeholder", "--assets-dir", "/opt/a"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->isHeadless);
    EXPECT_EQ(o->scriptPath, "s.txt");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->width, 1600);
    EXPECT_EQ(o->height, 800);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->screenshotPath, "shot.png");
    EXPECT_EQ(o->sceneName, "placeholder");
    EXPECT_EQ(o->assetsDir, "/opt/a");
}

TEST(LaunchOptionsTest, RefusesMalformedOptions) {
    // The cases cover a value that is absent, negative, followed by letters or one above the limit
    // of 216000, a window without a height or with a width of 0, a seed that is no number, and an
    // unknown option. A number must use up its whole argument, so 12abc is refused instead of
    // being read as 12.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"--frames"},
                                                                               {"--frames", "-1"},
                                                                               {"--frames", "12abc"},
                                                                               {"--frames", "216001"},
                                                                               {"--assets-dir"},
                                                                               {"--window", "100"},
                                                                               {"--window", "0x10"},
                                                                               {"--seed", "x"},
                                                                               {"--fly"},
                                                                               {"--script"}}) {
        // Declared anew for each case, so the text checked below must come from this call.
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
