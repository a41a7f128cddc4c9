// Short number texts, Chinese numerals and Roman numerals.
#include <gtest/gtest.h>

#include "Tools/Util/NumberFormat.h"

namespace {

// Pins the exact texts for shortened numbers, Chinese and Roman numerals and signed numbers,
// mostly at the values where the unit or the rounding changes.
struct DigitCase {
    float number;
    int precision;
    const char* expected;
};

TEST(NumberFormat, DigitBitCutOffsAndRounding) {
    // Plain numbers and thousands are rounded, so 1999 gives "2K" and 999999 gives "1000.0K"
    // without moving up to M. Millions are cut downward instead: 1999999 gives "1M", and -1234567
    // gives "-1.3M" because down means away from zero there.
    const DigitCase cases[] = {
        {999.0f, 1, "999.0"},
        {1000.0f, 1, "1.0K"},
        {999999.0f, 1, "1000.0K"},
        {1250000.0f, 1, "1.2M"},
        {-1234567.0f, 1, "-1.3M"},
        {2500000000.0f, 1, "2.5B"},
        {0.0f, 1, "0.0"},
        {0.0f, 0, "0"},
        {1999.0f, 0, "2K"},
        {-999.0f, 1, "-999.0"},
        {-1500.0f, 1, "-1.5K"},
        {1999999.0f, 0, "1M"},
        {123456789.0f, 2, "123.45M"},
        {12.345f, 2, "12.35"},
        {1e12f, 1, "1000.0B"},
    };
    for (auto& c : cases)
        EXPECT_EQ(NumberFormat::NumberToDigitBit(c.number, c.precision), c.expected) << c.number;
}

TEST(NumberFormat, FixedDigitBitDoesNotCut) {
    // The second argument picks the unit: 3 for K, 6 for M, 9 for B, while 4 leaves the number
    // whole. Here 1.99 million rounds to "2.0M".
    EXPECT_EQ(NumberFormat::NumberToDigitBit(12345.0f, 3, 0), "12K");
    EXPECT_EQ(NumberFormat::NumberToDigitBit(1990000.0f, 6, 1), "2.0M");
    EXPECT_EQ(NumberFormat::NumberToDigitBit(2500000000.0f, 9, 1), "2.5B");
    EXPECT_EQ(NumberFormat::NumberToDigitBit(12345.0f, 4, 1), "12345.0");
}

TEST(NumberFormat, ChineseDigitBit) {
    EXPECT_EQ(NumberFormat::NumberToChineseDigitBit(9999.0f, 0), "9999");
    EXPECT_EQ(NumberFormat::NumberToChineseDigitBit(12345.0f, 1), "1.2万");
    // Cut, not rounded: 1.99 becomes 1.9.
    EXPECT_EQ(NumberFormat::NumberToChineseDigitBit(199000000.0f, 1), "1.9亿");
    EXPECT_EQ(NumberFormat::NumberToChineseDigitBit(2e12f, 0), "2万亿");
}

TEST(NumberFormat, ChineseNumerals) {
    // A gap of zeros is read as one 零, and trailing zeros are silent. The lowest int is written as
    // a subtraction because 2147483648 does not fit an int, and its negation must not overflow in
    // the converter either.
    const std::pair<int, const char*> cases[] = {
        {0, "零"},
        {7, "七"},
        {10, "一十"},
        {105, "一百零五"},
        {1005, "一千零五"},
        {1050, "一千零五十"},
        {10000, "一万"},
        {10050, "一万零五十"},
        {12345678, "一千二百三十四万五千六百七十八"},
        {100000000, "一亿"},
        {100010000, "一亿零一万"},
        {10000000, "一千万"},
        {-35, "负三十五"},
        {-2147483647 - 1, "负二十一亿四千七百四十八万三千六百四十八"},
    };
    for (auto& [number, text] : cases)
        EXPECT_EQ(NumberFormat::GetNumberChineseString(number), text) << number;
}

TEST(NumberFormat, RomanAndSignedTexts) {
    EXPECT_EQ(NumberFormat::GetNumberLomanString(4), "IV");
    EXPECT_EQ(NumberFormat::GetNumberLomanString(10), "X");
    // Values outside the Roman range, here 11 and 0, fall back to plain digits.
    EXPECT_EQ(NumberFormat::GetNumberLomanString(11), "11");
    EXPECT_EQ(NumberFormat::GetNumberLomanString(0), "0");
    // Zero counts as positive and gets a plus sign.
    EXPECT_EQ(NumberFormat::NumberToStringKeepSign(0.0f, "F1"), "+0.0");
    EXPECT_EQ(NumberFormat::NumberToStringKeepSign(2.5f, "0.00"), "+2.50");
    EXPECT_EQ(NumberFormat::NumberToStringKeepSign(-3.0f, "F0"), "-3");
}

}  // namespace
