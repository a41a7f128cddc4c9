// List helpers drawing from the game's random source.
#pragma once

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class ListTool {
  public:
    // A uniformly random subset of ceil(n * percentage) elements, in random order; the input stays as it is.
    template <typename T>
    static std::vector<T> GetRandomPercentageList(const std::vector<T>& originalList, float percentage) {
        if (originalList.empty()) return {};
        int count = static_cast<int>(originalList.size());
        // The product is taken in float on purpose: 10 * 0.2f must stay 2, not 3.
        float size = static_cast<float>(count) * percentage;
        float rounded = std::ceil(size);
        if (!(rounded >= 0.0f) || rounded > static_cast<float>(count))
            throw std::out_of_range("percentage gives a size outside the list");
        std::vector<T> shuffled = originalList;
        for (int i = 0; i < count; ++i) {
            int j = engine::Random::Range(i, count);
            std::swap(shuffled[static_cast<size_t>(i)], shuffled[static_cast<size_t>(j)]);
        }
        shuffled.resize(static_cast<size_t>(rounded));
        return shuffled;
    }
};
