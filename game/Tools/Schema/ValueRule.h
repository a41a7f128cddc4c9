// The integers a saved member may hold, and for a list the most entries it may have: a file holding
// more is damaged, since a number that does not fit its field would wrap silently in the record.
#pragma once

#include <cstddef>
#include <cstdint>

struct ValueRule {
    int64_t min = INT32_MIN;
    int64_t max = INT32_MAX;
    size_t maxCount = 0;       // entries of the list (0: any)
    size_t maxInnerCount = 0;  // entries of each inner list of a list of lists (0: any)

    static constexpr ValueRule Between(int64_t min, int64_t max) { return ValueRule{min, max, 0, 0}; }
    static constexpr ValueRule AtLeast(int64_t min) { return ValueRule{min, INT32_MAX, 0, 0}; }
    static constexpr ValueRule Any64() { return ValueRule{INT64_MIN, INT64_MAX, 0, 0}; }
};
