// Time stamp arithmetic and local-time text under a fixed time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Tools/Util/TimeHelper.h"

namespace {

// Holds the TZ environment variable at a chosen zone for one block and restores the previous state
// at the closing brace, so no zone leaks into later tests.
class TimeZoneScope {
  public:
    explicit TimeZoneScope(const char* zone) {
        // The old text is copied because setenv may invalidate the pointer from getenv. The flag
        // tells an unset TZ from one set to empty text.
        if (const char* old = std::getenv("TZ")) saved = old, hadZone = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope() {
        if (hadZone)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string saved;
    bool hadZone = false;
};

constexpr int64_t Day = TimeHelper::DayMilliseconds;

TEST(TimeHelper, DayArithmetic) {
    EXPECT_EQ(TimeHelper::AddDay(1000, 30), 1000 + 30 * Day);
    EXPECT_EQ(TimeHelper::GetDay(3 * Day + 5), 3);
    EXPECT_EQ(TimeHelper::GetHour(5 * 3600000 + 1), 5);
    // The day start, the next millisecond and the last millisecond of day 20000 must all give the
    // start of day 20001.
    EXPECT_EQ(TimeHelper::GetNextDayTimestamp(20000 * Day), 20001 * Day);
    EXPECT_EQ(TimeHelper::GetNextDayTimestamp(20000 * Day + 1), 20001 * Day);
    EXPECT_EQ(TimeHelper::GetNextDayTimestamp(20001 * Day - 1), 20001 * Day);
}

TEST(TimeHelper, NowIsWholeMillisecondsInThirteenDigits) {
    int64_t now = TimeHelper::Get13bitTime();
    EXPECT_GE(now, 1000000000000LL);
    EXPECT_LT(now, 10000000000000LL);
}

TEST(TimeHelper, LocalTimeText) {
    EXPECT_EQ(TimeHelper::ConvertTimestampToString(0), "");
    {
        TimeZoneScope zone("UTC0");
        // 2024-03-05 07:04:00 UTC
        EXPECT_EQ(TimeHelper::ConvertTimestampToString(1709622240000LL), "2024.3.5,7:04");
    }
    {
        // POSIX zone strings count westward, so CST-8 is eight hours ahead of UTC and 7:04 reads
        // 15:04.
        TimeZoneScope zone("CST-8");
        EXPECT_EQ(TimeHelper::ConvertTimestampToString(1709622240000LL), "2024.3.5,15:04");
        // 15:04 plus 17 hours is 32:04, which is 8:04 on the next date.
        EXPECT_EQ(TimeHelper::ConvertTimestampToString(1709622240000LL + 17 * 3600000LL), "2024.3.6,8:04");
    }
}

}  // namespace
