// Quality colours of names and labels, and the nickname rule.
#pragma once

#include <string>
#include <string_view>

class StringSetting {
  public:
    static const char* const qualityTextColorStrs[6];

    // Qualities below 1 take the first colour, above 6 the last.
    static std::string SetStringColorByQuality(std::string_view originalStr, int quality);
    // The colour word used in sprite paths ("绿", "蓝", ...); "灰" for anything unlisted.
    static std::string GetQualityColorName(int quality);
    static std::string GetQuantityString(int quantity);
    // Green for a gain, red for a loss; isOrder false swaps the two. No closing tag.
    static std::string GetInfluenceValueColorString(bool isOrder, float value, int precision, bool isShow0);
    // ASCII letters, ASCII digits and CJK U+4E00..U+9FA5 only, at least one character.
    static bool CheckNickName(std::string_view nickName);
};
