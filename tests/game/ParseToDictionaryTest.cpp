// Pair-list parsing: grammar, conversions and the two warnings.
#include <gtest/gtest.h>

#include "Tools/Parse/ParseToDictionary.h"
#include "engine/core/Log.h"

namespace {
// Fixes how bracketed pair lists are read: which groups are skipped with a warning, which raise
// `ParseError`, and which order and value a repeated key ends up with. The enum and its table
// exist to test enum keys, and `IntPairs` with the grammar table covers the common int form.
// `LogCapture` records the warnings, so it has to be alive before the parse it checks.
enum class ParseKind { none = 0, molotovCocktail = 1, 闪光弹 = 2 };
}
RAID_ENUM_TABLE(ParseKind, {ParseKind::none, "none", nullptr},
                {ParseKind::molotovCocktail, "molotovCocktail", nullptr},
                {ParseKind::闪光弹, "闪光弹", nullptr});

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Copies the result into a vector, so that comparisons cover the order of the pairs as well as
// their values.
std::vector<std::pair<int, int>> IntPairs(std::string_view text) {
    auto map = ParseToDictionary::Parse<int, int>(text);
    return {map.begin(), map.end()};
}

struct GrammarCase {
    const char* text;
    std::vector<std::pair<int, int>> expected;
    int warnings;
};

TEST(ParseToDictionary, GrammarCases) {
    // A repeated key keeps its first place and takes the last value. Full-width brackets work but
    // a full-width comma does not separate, so that group is warned about. A missing value reads
    // as 0. A new opening bracket restarts the group, and an unclosed group is dropped silently.
    const GrammarCase cases[] = {
        {"(1,2)(3,4)(1,5)", {{1, 5}, {3, 4}}, 0},
        {"( 12 , 3 )", {{12, 3}}, 0},
        {"（1,2）（3,4）", {{1, 2}, {3, 4}}, 0},
        {"（1，2）", {}, 1},
        {"(1,2,3)(4,5)", {{4, 5}}, 1},
        {"(7,)", {{7, 0}}, 0},
        {"()", {}, 1},
        {"(a(1,2)", {{1, 2}}, 0},
        {"(1,2", {}, 0},
        {"x)(1,2)y(3", {{1, 2}}, 0},
        {"(\t1\n,\xE3\x80\x80"
         "2\xE3\x80\x80)",
         {{1, 2}},
         0},
        {"(+3,-4)", {{3, -4}}, 0},
        {"", {}, 1},
    };
    for (auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(IntPairs(c.text), c.expected) << c.text;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.text;
    }
}

TEST(ParseToDictionary, WarningTextsNameTheGroup) {
    LogCapture log;
    ParseToDictionary::Parse<int, int>("( 1, 2,3 )()");
    // The warning quotes the group with its spaces removed.
    EXPECT_TRUE(log.Contains("无法解析键值对: 1,2,3", LogLevel::Warning));
    ParseToDictionary::Parse<int, int>("");
    EXPECT_TRUE(log.Contains("输入为空", LogLevel::Warning));
}

TEST(ParseToDictionary, EnumKeysIgnoreCaseAndTakeNumbers) {
    // The key 0 is matched by its number and becomes `none`.
    auto map = ParseToDictionary::Parse<ParseKind, float>("(MOLOTOVCOCKTAIL,0.5)(闪光弹,1.5e1)(0,2)");
    ASSERT_EQ(map.Count(), 3u);
    EXPECT_EQ(map[0].first, ParseKind::molotovCocktail);
    EXPECT_FLOAT_EQ(map[0].second, 0.5f);
    EXPECT_FLOAT_EQ(map.At(ParseKind::闪光弹), 15.0f);
    EXPECT_FLOAT_EQ(map.At(ParseKind::none), 2.0f);
    EXPECT_THROW((ParseToDictionary::Parse<ParseKind, float>("(grenade,1)")), ParseError);
    // A number names a member only when one has it.
    for (const char* text : {"(3,1)", "(-1,1)", "(4294967298,1)"})
        EXPECT_THROW((ParseToDictionary::Parse<ParseKind, float>(text)), ParseError) << text;
}

TEST(ParseToDictionary, TextKeysKeepFirstPlace) {
    auto map = ParseToDictionary::Parse<std::string, float>("(attack,10)(hp,-5.5)(attack,3)");
    ASSERT_EQ(map.Count(), 2u);
    EXPECT_EQ(map[0].first, "attack");
    EXPECT_FLOAT_EQ(map[0].second, 3.0f);
    EXPECT_FLOAT_EQ(map[1].second, -5.5f);
    // The generic parse refuses an empty text key, whereas `ParseStringInt` below accepts one.
    EXPECT_THROW((ParseToDictionary::Parse<std::string, float>("(,1)")), ParseError);
}

TEST(ParseToDictionary, BadNumbersRefuseGenericParse) {
    // Wrong text, a fraction, an out-of-range number, hex and a double sign all throw for int
    // pairs.
    const char* bad[] = {"(1,x)", "(1,2.5)", "(99999999999,1)", "(1,0x10)", "(+-1,2)"};
    for (auto text : bad) EXPECT_THROW((ParseToDictionary::Parse<int, int>(text)), ParseError) << text;
    // The three-part group is only warned about in a generic parse, so the exception comes from
    // "abc" in the second group.
    EXPECT_THROW((ParseToDictionary::Parse<int, float>("(1,1,5)(2,abc)")), ParseError);
}

TEST(ParseToDictionary, ListKeepsRepeatsInTextOrder) {
    auto list = ParseToDictionary::ParseToList<int, std::string>("(2,b)(1,a)(2,c)");
    std::vector<std::pair<int, std::string>> expected{{2, "b"}, {1, "a"}, {2, "c"}};
    EXPECT_EQ(list, expected);
}

TEST(ParseToDictionary, StringIntSkipsBadValues) {
    LogCapture log;
    auto map = ParseToDictionary::ParseStringInt("(a,1)(b,x)(,3)");
    // Two entries remain because only "x" is a bad value; the empty key is stored like any other.
    ASSERT_EQ(map.Count(), 2u);
    EXPECT_EQ(map.At("a"), 1);
    EXPECT_EQ(map.At(""), 3);
    EXPECT_TRUE(log.Contains("无法解析键值对: b,x", LogLevel::Warning));
}

TEST(ParseToDictionary, IntFloatSkipsBadValuesButRefusesBadKeys) {
    LogCapture log;
    auto map = ParseToDictionary::ParseIntFloat("(1,0.25)(2,x)");
    ASSERT_EQ(map.Count(), 1u);
    EXPECT_FLOAT_EQ(map.At(1), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Only values are forgiven here: a key that is not a number still throws.
    EXPECT_THROW(ParseToDictionary::ParseIntFloat("(k,1.0)"), ParseError);
}

}  // namespace
