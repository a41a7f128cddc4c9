// Quality colours of names and labels, and the nickname rule.
#include "Tools/Util/StringSetting.h"

#include <cmath>
#include <cstdint>

#include "Tools/Util/NumberFormat.h"

// Wraps texts in rich-text colour tags chosen by a quality number or by the sign of a value, and
// checks the characters of nicknames. Qualities count from 1 while the table counts from 0. The
// colour methods each handle out-of-range numbers in their own way, so no caller has to check the
// range first. Nothing here keeps state between calls.
const char* const StringSetting::qualityTextColorStrs[6] = {"#D0CECE", "#A9D18E", "#9DC3E6",
                                                            "#926FAC", "#F4B183", "#EA7777"};

std::string StringSetting::SetStringColorByQuality(std::string_view originalStr, int quality) {
    // Clamped to the table: 0 and below take the first colour, 7 and above the last.
    int index = quality < 1 ? 0 : (quality > 6 ? 5 : quality - 1);
    return std::string("<color=") + qualityTextColorStrs[index] + ">" + std::string(originalStr) + "</color>";
}

// Numbers outside 2 to 7 are not clamped but all give "灰", 1 included.
std::string StringSetting::GetQualityColorName(int quality) {
    switch (quality) {
        case 2:
            return "绿";
        case 3:
            return "蓝";
        case 4:
            return "紫";
        case 5:
            return "橙";
        case 6:
        case 7:
            return "红";
        default:
            return "灰";
    }
}

// Labels 6 and 7 are the same text, so the two levels look alike.
std::string StringSetting::GetQuantityString(int quantity) {
    static const char* const labels[7] = {"<color=#D0CECE>N</color>",   "<color=#A9D18E>NR</color>",
                                          "<color=#9DC3E6>R</color>",   "<color=#926FAC>SR</color>",
                                          "<color=#F4B183>SSR</color>", "<color=#EA7777>UR</color>",
                                          "<color=#EA7777>UR</color>"};
    if (quantity >= 1 && quantity <= 7) return labels[quantity - 1];
    return "<color=#A9D18E>N</color>";
}

// isOrder tells whether a rise is good: when true, positive values are green and negative ones
// red, and when false the colours swap. The colour tag is left open, so text appended by the
// caller stays in that colour until it is closed.
std::string StringSetting::GetInfluenceValueColorString(bool isOrder, float value, int precision,
                                                        bool isShow0) {
    // NaN must leave here, since it fails the > 0 test below and would be coloured as a negative
    // value.
    if (value == 0.0f || std::isnan(value)) return "";
    std::string text;
    if (value > 0.0f)
        text = isOrder ? "<color=#A9D18E>+" : "<color=#FF9999>+";
    else
        text = isOrder ? "<color=#FF9999>" : "<color=#A9D18E>";
    // Only "+" is added by hand above; a negative number brings its own minus sign from ToFixed.
    std::string number = NumberFormat::ToFixed(value, precision);
    // isShow0 matters only when the text is exactly "0", which needs a precision of 0 or less;
    // 0.04 at precision 1 still writes "0.0".
    if (isShow0 || number != "0") text += number;
    return text;
}

// Accepts ASCII letters, digits and the Chinese range below; spaces, punctuation and an empty name
// fail. Length is not limited here.
bool StringSetting::CheckNickName(std::string_view nickName) {
    if (nickName.empty()) return false;
    size_t at = 0;
    while (at < nickName.size()) {
        unsigned char lead = static_cast<unsigned char>(nickName[at]);
        if (lead < 0x80) {
            bool isAllowed =
                (lead >= 'a' && lead <= 'z') || (lead >= 'A' && lead <= 'Z') || (lead >= '0' && lead <= '9');
            if (!isAllowed) return false;
            ++at;
            continue;
        }
        // Every allowed non-ASCII character is a three-byte sequence in U+4E00..U+9FA5.
        if ((lead & 0xF0) != 0xE0 || at + 3 > nickName.size()) return false;
        // The size check just above keeps both of these reads inside the name when it ends in a
        // cut-off character.
        unsigned char second = static_cast<unsigned char>(nickName[at + 1]);
        unsigned char third = static_cast<unsigned char>(nickName[at + 2]);
        if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) return false;
        // Joins 4, 6 and 6 payload bits: the bytes E4 B8 80 give 0x4000 | 0xE00 | 0 = 0x4E00, the
        // lowest code point allowed.
        uint32_t codePoint = ((lead & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
        if (codePoint < 0x4E00 || codePoint > 0x9FA5) return false;
        at += 3;
    }
    return true;
}
