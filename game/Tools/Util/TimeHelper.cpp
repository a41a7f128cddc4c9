// Time stamps: signed 64-bit milliseconds since 1970-01-01 00:00 UTC.
#include "Tools/Util/TimeHelper.h"

#include <chrono>
#include <ctime>

int64_t TimeHelper::Get13bitTime() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

int64_t TimeHelper::GetNextDayTimestamp() {
    return GetNextDayTimestamp(Get13bitTime());
}

std::string TimeHelper::ConvertTimestampToString(int64_t timestamp) {
    // Zero is treated as "no time set", so the epoch itself cannot be shown.
    if (timestamp == 0) return "";
    // Floor division so times before 1970 land on the right second.
    int64_t seconds = timestamp / 1000;
    // Integer division truncates toward zero: -1500 gives -1 with remainder -500, and the step
    // down makes it -2.
    if (timestamp % 1000 < 0) --seconds;
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Fails when the year does not fit the tm field.
    if (!localtime_r(&time, &local)) return "";
    // Only the minutes are padded to two digits, so five past nine reads "9:05".
    char minutes[8];
    minutes[0] = static_cast<char>('0' + local.tm_min / 10);
    minutes[1] = static_cast<char>('0' + local.tm_min % 10);
    minutes[2] = '\0';
    return std::to_string(local.tm_year + 1900) + "." + std::to_string(local.tm_mon + 1) + "." +
           std::to_string(local.tm_mday) + "," + std::to_string(local.tm_hour) + ":" + minutes;
}
