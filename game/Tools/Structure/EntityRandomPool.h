// A bag of values drawn uniformly and taken out on each draw.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"

template <typename T>
class EntityRandomPool {
  public:
    std::vector<T> entitys;

    void Put(const T& value) { entitys.push_back(value); }
    int Count() const { return static_cast<int>(entitys.size()); }

    // The type's default on an empty pool.
    T RandomPull() {
        if (entitys.empty()) return T{};
        int index = engine::Random::Range(0, static_cast<int>(entitys.size()));
        T value = entitys[static_cast<size_t>(index)];
        Remove(value);
        return value;
    }

    void Remove(const T& value) {
        auto found = std::find(entitys.begin(), entitys.end(), value);
        if (found != entitys.end()) entitys.erase(found);
    }

    void Clear() { entitys.clear(); }
};
