// Time stamps: signed 64-bit milliseconds since 1970-01-01 00:00 UTC.
#pragma once

#include <cstdint>
#include <string>

class TimeHelper {
  public:
    static constexpr int64_t DayMilliseconds = 86400000;
    static constexpr int64_t HourMilliseconds = 3600000;

    // Now, whole milliseconds.
    static int64_t Get13bitTime();
    static int64_t AddDay(int64_t timestamp, int day) { return timestamp + day * DayMilliseconds; }
    static int64_t GetDay(int64_t timestamp) { return timestamp / DayMilliseconds; }
    static int64_t GetHour(int64_t timestamp) { return timestamp / HourMilliseconds; }
    // The next UTC midnight; a full day ahead when now is exactly midnight.
    static int64_t GetNextDayTimestamp();
    static int64_t GetNextDayTimestamp(int64_t now) {
        return (now + DayMilliseconds) / DayMilliseconds * DayMilliseconds;
    }
    // Local date and time "yyyy.M.d,H:mm"; empty for 0.
    static std::string ConvertTimestampToString(int64_t timestamp);
};
