// Search in sorted float lists.
#pragma once

#include <vector>

class Sort {
  public:
    // Index of an equal element if the search meets one, else the insertion index that keeps the order.
    static int BinarySearch(const std::vector<float>& list, float value);
};
