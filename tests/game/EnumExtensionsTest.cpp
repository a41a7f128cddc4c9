// Enum names, descriptions and lookups.
#include <gtest/gtest.h>

#include <utility>

#include "Save/RankType.h"
#include "Tools/Util/EnumExtensions.h"

namespace {
// Checks the enum text helpers on a small sample enum and on RankType. The table macro ties
// members to a name and an optional description, and the tests go from member to text and back. In
// the sample, gym has a lower value than workbench but a later row, so a lookup by position would
// return the wrong member.
enum class SampleFacility { none = 0, workbench = 2, gym = 1 };
}
// A null description means that the name is used in its place, as for none.
RAID_ENUM_TABLE(SampleFacility, {SampleFacility::none, "none", nullptr},
                {SampleFacility::workbench, "workbench", "工作台"}, {SampleFacility::gym, "gym", "健身区"});

namespace {

TEST(EnumExtensions, DescriptionsFallBackToNames) {
    EXPECT_EQ(EnumExtensions::GetDescription(SampleFacility::gym), "健身区");
    EXPECT_EQ(EnumExtensions::GetDescription(SampleFacility::none), "none");
    // 9 has no row in the table, so its number comes back as text.
    EXPECT_EQ(EnumExtensions::GetDescription(static_cast<SampleFacility>(9)), "9");
}

TEST(EnumExtensions, ValueFromDescription) {
    EXPECT_EQ(EnumExtensions::GetEnumValueFromDescription<SampleFacility>("工作台"),
              SampleFacility::workbench);
    EXPECT_EQ(EnumExtensions::GetEnumValueFromDescription<SampleFacility>("none"), SampleFacility::none);
    // Descriptions are matched with case, so GYM does not find gym. FAIL is reached only when
    // nothing is thrown.
    try {
        EnumExtensions::GetEnumValueFromDescription<SampleFacility>("GYM");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "No enum found with description: GYM");
    }
}

TEST(EnumExtensions, NameLookupIgnoresAsciiCase) {
    EXPECT_EQ(EnumExtensions::TryParse<SampleFacility>("WorkBench"), SampleFacility::workbench);
    // Passing false makes the name lookup case-sensitive.
    EXPECT_EQ(EnumExtensions::TryParse<SampleFacility>("WorkBench", false), std::nullopt);
    // A description is not accepted as a name.
    EXPECT_EQ(EnumExtensions::TryParse<SampleFacility>("健身区"), std::nullopt);
}

// The rank list's tabs show these texts, not the member names.
TEST(EnumExtensions, RankTypeTabTexts) {
    const std::pair<RankType, const char*> cases[] = {{RankType::none, "未知"},
                                                      {RankType::level, "等级"},
                                                      {RankType::tier, "段位"},
                                                      {RankType::collection, "收藏"}};
    for (const auto& [member, text] : cases) {
        EXPECT_EQ(EnumExtensions::GetDescription(member), text);
        EXPECT_EQ(EnumExtensions::GetEnumValueFromDescription<RankType>(text), member);
        EXPECT_EQ(EnumExtensions::TryParse<RankType>(EnumExtensions::GetName(member)), member);
    }
}

}  // namespace
