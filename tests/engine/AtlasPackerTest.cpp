// Where the atlas puts pictures: side by side on shelves, a second page when the first is full, a
// texture of its own for a picture too big, and freed places taken again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/backends/AtlasPacker.h"

using engine::AtlasPacker;
using engine::AtlasSlot;

namespace {

bool Overlap(const AtlasSlot& a, const AtlasSlot& b, int padding) {
    if (a.page != b.page) return false;
    return a.x - padding < b.x + b.width + padding && b.x - padding < a.x + a.width + padding &&
           a.y - padding < b.y + b.height + padding && b.y - padding < a.y + a.height + padding;
}

}  // namespace

TEST(AtlasPackerTest, PicturesLieSideBySideWithinThePageAndNeverOverlap) {
    AtlasPacker packer(512, 1, 8);
    std::vector<AtlasSlot> slots{*packer.Place(10, 12), *packer.Place(30, 13)};
    // Heights of text lines and icons, mixed.
    for (int i = 0; i < 60; ++i) {
        auto slot = packer.Place(10 + (i * 7) % 40, 12 + (i * 5) % 30);
        ASSERT_TRUE(slot);
        slots.push_back(*slot);
    }
    EXPECT_EQ(packer.PageCount(), 1) << "62 small pictures fit on one 512 x 512 page";
    EXPECT_EQ(slots[0].x, 1);
    EXPECT_EQ(slots[0].y, 9) << "below the reserved rows, inside the padding";
    EXPECT_EQ(slots[1].y, slots[0].y) << "a picture of a near height goes on the same shelf";
    EXPECT_EQ(slots[1].x, slots[0].x + slots[0].width + 2);
    for (size_t i = 0; i < slots.size(); ++i) {
        const AtlasSlot& s = slots[i];
        EXPECT_GE(s.x, 1);
        EXPECT_GE(s.y, 9);
        EXPECT_LE(s.x + s.width + 1, 512);
        EXPECT_LE(s.y + s.height + 1, 512);
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(s, slots[j], 1)) << i << " and " << j;
    }
}

TEST(AtlasPackerTest, AFullPageOpensASecondAndATooBigPictureGetsNoPlace) {
    AtlasPacker packer(128, 1);
    // 62 x 62 with padding is 64 x 64: four to a page.
    for (int i = 0; i < 4; ++i) {
        auto slot = packer.Place(62, 62);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->page, 0);
    }
    auto fifth = packer.Place(62, 62);
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->page, 1);
    EXPECT_EQ(packer.PageCount(), 2);

    EXPECT_TRUE(packer.IsTooBig(63, 10)) << "over half a page wide";
    EXPECT_TRUE(packer.IsTooBig(10, 200));
    EXPECT_FALSE(packer.IsTooBig(62, 62));
    EXPECT_FALSE(packer.Place(100, 20));
    EXPECT_FALSE(packer.Place(0, 20));
    EXPECT_EQ(packer.PageCount(), 2) << "a picture given no place opens no page";
}

TEST(AtlasPackerTest, FreedPlacesAreTakenAgainAndAnEmptiedPageStartsOver) {
    AtlasPacker packer(128, 1);
    std::vector<AtlasSlot> row;
    for (int i = 0; i < 6; ++i) row.push_back(*packer.Place(18, 14));  // 20 wide each: one shelf
    ASSERT_EQ(row[5].y, row[0].y);
    // Two neighbours freed make one place wide enough for a picture as wide as both.
    packer.Free(row[2]);
    packer.Free(row[3]);
    auto wide = packer.Place(38, 14);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->x, row[2].x);
    EXPECT_EQ(wide->y, row[2].y);
    // The last on its shelf freed gives the shelf's end back.
    packer.Free(row[5]);
    auto again = packer.Place(18, 14);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, row[5].x);

    // Fill the page to the last row, free everything: the page starts over, no second one opens.
    std::vector<AtlasSlot> all{row[0], row[1], row[4], *wide, *again};
    while (packer.PageCount() == 1) all.push_back(*packer.Place(30, 30));
    const AtlasSlot onSecond = all.back();
    all.pop_back();
    EXPECT_EQ(onSecond.page, 1);
    for (const AtlasSlot& s : all) packer.Free(s);
    EXPECT_EQ(packer.LiveCount(0), 0);
    auto first = packer.Place(60, 60);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, 0) << "the emptied first page takes pictures again";
    EXPECT_EQ(first->x, 1);
    EXPECT_EQ(first->y, 1);
    EXPECT_EQ(packer.LiveCount(1), 1);
}
