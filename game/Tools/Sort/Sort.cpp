// Search in sorted float lists.
#include "Tools/Sort/Sort.h"

#include <cstddef>

// Halves the span lo..hi of an ascending list until an element equals value or the span is empty.
int Sort::BinarySearch(const std::vector<float>& list, float value) {
    int lo = 0;
    int hi = static_cast<int>(list.size()) - 1;
    while (hi >= lo) {
        int mid = lo + (hi - lo) / 2;
        float element = list[static_cast<size_t>(mid)];
        if (element < value)
            lo = mid + 1;
        else if (element > value)
            hi = mid - 1;
        else
            return mid;
    }
    // All elements before lo are smaller and all after hi larger, so 2 in {1, 3} gives 1.
    return lo;
}
