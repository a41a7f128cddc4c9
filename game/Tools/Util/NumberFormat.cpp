// Short number texts for prices and rewards.
#include "Tools/Util/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// Turns numbers into short display texts. The unit formatters find the decimal exponent, choose a
// divisor and suffix from it, and leave the digits to ToFixed, either directly (rounded) or
// through CutDown (floored first). Chinese numerals are built separately from integer digits, in
// groups of four, with the two tables here. The methods share no changing state, so they can be
// called in any order.
const char* const NumberFormat::chineseNumbers[10] = {"零", "一", "二", "三", "四",
                                                      "五", "六", "七", "八", "九"};
const char* const NumberFormat::chineseUnits[16] = {"",   "十", "百", "千", "万", "十", "百", "千",
                                                    "亿", "十", "百", "千", "万", "十", "百", "千"};

// The precision is held to 0..30, and NaN and infinities get fixed words before any digits are
// written.
std::string NumberFormat::ToFixed(double value, int precision) {
    if (precision < 0) precision = 0;
    if (precision > 30) precision = 30;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The largest double has 309 integer digits; with sign, point and 30 decimals that is 341
    // characters, so the conversion always fits.
    char buffer[400];
    auto written = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, precision);
    std::string text(buffer, written.ptr);
    // A value that rounds to zero reads as zero, not "-0.0".
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

// The power of ten of the leading digit: 999 gives 2, 1000 gives 3, 0.5 gives -1. Zero has no
// logarithm, so it and non-finite values give 0 and take the callers' branch without a unit.
int NumberFormat::DecimalExponent(float number) {
    if (number == 0.0f || !std::isfinite(number)) return 0;
    return static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(number)))));
}

// Floors at the last shown decimal so that a large amount is not rounded up: 1999999 with divisor
// 1000000 and precision 1 becomes 19.99999, then 19, then "1.9M". Negative numbers move away from
// zero: -1250000 gives "-1.3M".
std::string NumberFormat::CutDown(float number, float divisor, int precision, const char* suffix) {
    float scale = std::pow(10.0f, static_cast<float>(precision));
    float cut = std::floor(number / divisor * scale) / scale;
    return ToFixed(cut, precision) + suffix;
}

// The unit follows the number's size: with precision 1, 999 stays "999.0" and 1500 becomes "1.5K".
std::string NumberFormat::NumberToDigitBit(float number, int precision) {
    int exponent = DecimalExponent(number);
    if (exponent < 3) return ToFixed(number, precision);
    if (exponent < 6) return ToFixed(number / 1000.0f, precision) + "K";
    if (exponent < 9) return CutDown(number, 1000000.0f, precision, "M");
    return CutDown(number, 1000000000.0f, precision, "B");
}

// The caller fixes the unit here, whatever the size of the number: 500 with digitBit 3 and
// precision 1 gives "0.5K". A digitBit other than 3, 6 or 9 leaves the number undivided and
// without a suffix.
std::string NumberFormat::NumberToDigitBit(float number, int digitBit, int precision) {
    switch (digitBit) {
        case 3:
            return ToFixed(number / 1000.0f, precision) + "K";
        case 6:
            return ToFixed(number / 1000000.0f, precision) + "M";
        case 9:
            return ToFixed(number / 1000000000.0f, precision) + "B";
        default:
            return ToFixed(number, precision);
    }
}

// Units change every four digits here, not every three: 25000 with precision 1 gives "2.5万".
// Values below 亿 are rounded, larger ones floored by CutDown.
std::string NumberFormat::NumberToChineseDigitBit(float number, int precision) {
    int exponent = DecimalExponent(number);
    if (exponent < 4) return ToFixed(number, precision);
    if (exponent < 8) return ToFixed(number / 10000.0f, precision) + "万";
    if (exponent < 12) return CutDown(number, 100000000.0f, precision, "亿");
    return CutDown(number, 1000000000000.0f, precision, "万亿");
}

std::string NumberFormat::GetNumberChineseString(int number) {
    // Zero is answered here because MagnitudeText skips empty groups and would return an empty
    // text for it.
    if (number == 0) return chineseNumbers[0];
    // Widened first so the smallest int has a magnitude.
    int64_t magnitude = static_cast<int64_t>(number);
    if (magnitude < 0) return std::string("负") + MagnitudeText(-magnitude);
    return MagnitudeText(magnitude);
}

// Expects a positive magnitude and walks its groups from the highest down. 100200 splits into 0,
// 10 and 200 and reads "一十万零二百"; a leading ten is written "一十". The top group needs no modulo,
// since an int's magnitude gives at most 21 there.
std::string NumberFormat::MagnitudeText(int64_t magnitude) {
    // Groups of four digits: ones, ten-thousands, hundred-millions.
    int64_t groups[3] = {magnitude % 10000, magnitude / 10000 % 10000, magnitude / 100000000};
    static const char* const groupUnits[3] = {"", "万", "亿"};
    std::string text;
    bool isZeroPending = false;
    for (int g = 2; g >= 0; --g) {
        int64_t group = groups[g];
        if (group == 0) {
            // Empty groups before the first written one are leading zeros and leave no trace.
            if (!text.empty()) isZeroPending = true;
            continue;
        }
        // One "零" covers both a skipped group and missing thousands, so 100000005 reads "一亿零五"
        // with a single zero.
        if (!text.empty() && (isZeroPending || group < 1000)) text += chineseNumbers[0];
        isZeroPending = false;
        // Within a group: a zero between two written digits is one "零", trailing zeros write nothing.
        bool isInnerZero = false;
        bool isWritten = false;
        static const int64_t tens[4] = {1, 10, 100, 1000};
        for (int place = 3; place >= 0; --place) {
            int digit = static_cast<int>(group / tens[place] % 10);
            if (digit == 0) {
                // Leading zeros of a group are not noted, because the check before this loop has
                // already written their "零". Zeros after a written digit wait for the next digit:
                // 1005 gives "一千零五", while 1010 ends without a zero.
                if (isWritten) isInnerZero = true;
                continue;
            }
            if (isInnerZero) text += chineseNumbers[0];
            isInnerZero = false;
            text += chineseNumbers[digit];
            // Only the first four units are used, as place runs from 3 to 0; 万 and 亿 come from
            // groupUnits.
            text += chineseUnits[place];
            isWritten = true;
        }
        text += groupUnits[g];
    }
    return text;
}

std::string NumberFormat::GetNumberLomanString(int number) {
    static const char* const numerals[10] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    // Only 1 to 10 have a numeral; other numbers, zero and negatives included, are written in
    // ordinary digits.
    if (number >= 1 && number <= 10) return numerals[number - 1];
    return std::to_string(number);
}

// Only the number of decimals is taken from the format: "F2" and "0.00" give 2, "F" alone gives 2,
// "0" gives 0. An empty format keeps -1, which selects the shortest text that reads back as the
// same float. "N" adds no digit grouping.
std::string NumberFormat::NumberToStringKeepSign(float number, std::string_view format) {
    std::string text;
    int decimals = -1;
    if (!format.empty() && (format[0] == 'F' || format[0] == 'f' || format[0] == 'N' || format[0] == 'n')) {
        // The digits are copied into a string because atoi needs a terminating null, which a
        // string_view does not promise.
        decimals = format.size() > 1 ? std::atoi(std::string(format.substr(1)).c_str()) : 2;
    } else if (auto point = format.find('.'); point != std::string_view::npos) {
        decimals = static_cast<int>(format.size() - point - 1);
    } else if (!format.empty()) {
        decimals = 0;
    }
    if (decimals >= 0) {
        text = ToFixed(number, decimals);
    } else {
        char buffer[32];
        auto written = std::to_chars(buffer, buffer + sizeof(buffer), number);
        text.assign(buffer, written.ptr);
    }
    // Negative zero passes the comparison but prints as "-0" under an empty format, so the text is
    // checked too. A negative that rounds to zero gets no sign: -0.04 with "F1" gives "0.0".
    if (number >= 0.0f && text[0] != '-') text = "+" + text;
    return text;
}

std::string NumberFormat::VectorText(engine::Vector3 v) {
    // Built by appending: GCC 12 warns falsely about "literal" + std::string at -O3.
    std::string text("(");
    text.append(ToFixed(v.x, 2)).append(", ").append(ToFixed(v.y, 2)).append(", ").append(ToFixed(v.z, 2));
    text.push_back(')');
    return text;
}
