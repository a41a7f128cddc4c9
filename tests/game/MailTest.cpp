// Mail expiry and removal by identity.
#include <gtest/gtest.h>

#include "Save/MailDataList.h"

namespace {

// Allocates the mail and its item afresh on each call, so two calls with equal arguments give
// mails that differ only in their address.
std::shared_ptr<MailData> Mail(int itemId, int64_t endTime) {
    auto mail = std::make_shared<MailData>();
    mail->mailType = MailType::item;
    mail->targetId = itemId;
    mail->itemEntityData = std::make_shared<ItemEntityData>(itemId);
    mail->endTime = endTime;
    return mail;
}

TEST(MailTest, ExpiredMailIsDroppedAndTheRestKeepTheirOrder) {
    const int64_t now = 1'700'000'000'000;
    MailDataList box;
    box.AddMailData(Mail(1, 0));        // never expires
    box.AddMailData(Mail(2, now - 1));  // one millisecond past
    box.AddMailData(Mail(3, now + 1));  // still valid
    box.AddMailData(Mail(4, -5));       // never expires
    box.AddMailData(Mail(5, now));      // expires only once now has passed it
    // The time is passed in so that the boundary is exact: a mail goes only when its end time is
    // above zero and below now, which here is true of mail 2 alone.
    box.CheckMailData(now);
    ASSERT_EQ(box.mailDataList.size(), 4u);
    EXPECT_EQ(box.mailDataList[0]->targetId, 1);
    EXPECT_EQ(box.mailDataList[1]->targetId, 3);
    EXPECT_EQ(box.mailDataList[2]->targetId, 4);
    EXPECT_EQ(box.mailDataList[3]->targetId, 5);
}

TEST(MailTest, RemoveTakesThatMailOnly) {
    MailDataList box;
    auto first = Mail(7, 0);
    auto twin = Mail(7, 0);
    box.AddMailData(first);
    box.AddMailData(twin);
    // Both mails carry the same item and end time, so only a comparison of pointers can pick out
    // the right one.
    box.RemoveMailData(twin);
    ASSERT_EQ(box.mailDataList.size(), 1u);
    EXPECT_EQ(box.mailDataList[0], first);
    // The twin has already left the list; removing it again must not take its lookalike.
    box.RemoveMailData(twin);
    EXPECT_EQ(box.mailDataList.size(), 1u);
}

TEST(MailTest, CheckAgainstTheClockKeepsUnexpiredMail) {
    MailDataList box;
    box.AddMailData(Mail(1, 0));
    box.AddMailData(Mail(2, 1));  // 1970: long gone
    // Without an argument the check uses the current clock, so end time 1 has passed while 0 still
    // means no expiry.
    box.CheckMailData();
    ASSERT_EQ(box.mailDataList.size(), 1u);
    EXPECT_EQ(box.mailDataList[0]->targetId, 1);
}

}  // namespace
