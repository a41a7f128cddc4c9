/*
 * Turns a JSON number of any stored form into a signed integer that saturates at the limits.
 * ReadInt32 clamps twice, first to 64 bits and then to 32, so 1e30 ends as 2147483647.
 */
#include "Online/ServerNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

int64_t ServerNumbers::ReadInt64(const nlohmann::json& value) {
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t highest = std::numeric_limits<int64_t>::max();
    // Must precede the integer test, which is also true for unsigned values and would let a large
    // one wrap to negative.
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        return u > static_cast<uint64_t>(highest) ? highest : static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        double d = value.get<double>();
        // NaN fails both range comparisons below, and casting it to an integer is undefined.
        if (std::isnan(d)) return 0;
        // 2^63 is the first double past the range.
        if (d >= 9223372036854775808.0) return highest;
        if (d <= -9223372036854775808.0) return lowest;
        // In range by now, so the cast is defined; it drops the fraction towards zero, -2.9 giving
        // -2.
        return static_cast<int64_t>(d);
    }
    throw std::invalid_argument("a number was expected");
}

int32_t ServerNumbers::ReadInt32(const nlohmann::json& value) {
    return ClampToInt32(ReadInt64(value));
}

int32_t ServerNumbers::ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
