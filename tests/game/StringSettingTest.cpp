// Quality colours and the nickname rule.
#include <gtest/gtest.h>

#include "Tools/Util/StringSetting.h"

namespace {

// Pins the exact rich-text strings and nickname verdicts that StringSetting returns, so a changed
// hex code, sign or tag fails here. The calls need no object and the tests share no state.
TEST(StringSetting, QualityColoursClampAndWords) {
    EXPECT_EQ(StringSetting::SetStringColorByQuality("刀", 0), "<color=#D0CECE>刀</color>");
    EXPECT_EQ(StringSetting::SetStringColorByQuality("刀", 4), "<color=#926FAC>刀</color>");
    // A quality above the range still takes a colour, while GetQualityColorName falls back to 灰
    // for 8 and -1.
    EXPECT_EQ(StringSetting::SetStringColorByQuality("刀", 9), "<color=#EA7777>刀</color>");
    const std::pair<int, const char*> words[] = {{1, "灰"}, {2, "绿"}, {3, "蓝"}, {4, "紫"}, {5, "橙"},
                                                 {6, "红"}, {7, "红"}, {8, "灰"}, {-1, "灰"}};
    for (auto& [quality, word] : words)
        EXPECT_EQ(StringSetting::GetQualityColorName(quality), word) << quality;
    EXPECT_EQ(StringSetting::GetQuantityString(5), "<color=#F4B183>SSR</color>");
    EXPECT_EQ(StringSetting::GetQuantityString(0), "<color=#A9D18E>N</color>");
}

TEST(StringSetting, InfluenceValueTexts) {
    EXPECT_EQ(StringSetting::GetInfluenceValueColorString(true, 0.0f, 1, true), "");
    // The first flag says whether a rise is good: +1.5 is green when true and red when false, and
    // a negative value swaps the two. The returned text has no closing tag.
    EXPECT_EQ(StringSetting::GetInfluenceValueColorString(true, 1.5f, 1, true), "<color=#A9D18E>+1.5");
    EXPECT_EQ(StringSetting::GetInfluenceValueColorString(false, 1.5f, 1, true), "<color=#FF9999>+1.5");
    EXPECT_EQ(StringSetting::GetInfluenceValueColorString(true, -2.0f, 0, true), "<color=#FF9999>-2");
    EXPECT_EQ(StringSetting::GetInfluenceValueColorString(false, -2.0f, 0, true), "<color=#A9D18E>-2");
    // With the last flag false the number is left out and only the sign remains.
    EXPECT_EQ(StringSetting::GetInfluenceValueColorString(true, 0.2f, 0, false), "<color=#A9D18E>+");
}

TEST(StringSetting, NickNamesCountCodePoints) {
    // Chinese characters, ASCII letters and digits pass. The first escaped name is a UTF-8
    // character cut short, the second is U+9FA6, one past the accepted 龥.
    const std::pair<const char*, bool> cases[] = {
        {"", false},         {"玩家007", true},       {"abcXYZ", true}, {"a b", false},
        {"a_b", false},      {"ＡＢＣ", false},       {"一", true},     {"龥", true},
        {"\xE4\xB8", false}, {"\xE9\xBE\xA6", false}, {"😀", false},     {"名字\n", false},
    };
    for (auto& [name, expected] : cases) EXPECT_EQ(StringSetting::CheckNickName(name), expected) << name;
}

}  // namespace
