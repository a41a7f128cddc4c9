// Lookup of a configuration table's first row with a key, in constant time. The tables are open
// lists (tools and tests fill them by hand), so the index checks itself on every lookup: it is made
// again when the list moved or changed size, a hit is confirmed against the row, and a key it does
// not know is looked for in table order as before. One edit it cannot see: a key changed in place
// onto a key already found further down; such a list is to be assigned again, not edited.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

template <typename T>
class ConfigIndex {
  public:
    using Key = int32_t;

    explicit ConfigIndex(Key T::*keyMember) : key(keyMember) {}

    const T* FindFirst(const std::vector<T>& list, Key value) const {
        if (list.data() != indexedData || list.size() != indexedSize) Rebuild(list);
        size_t row = Lookup(value);
        if (row < list.size() && list[row].*key == value) return &list[row];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].*key == value) {
                Rebuild(list);  // a row was changed in place
                return &list[i];
            }
        }
        return nullptr;
    }

  private:
    static constexpr uint32_t none = std::numeric_limits<uint32_t>::max();

    void Rebuild(const std::vector<T>& list) const {
        indexedData = list.data();
        indexedSize = list.size();
        dense.clear();
        sparse.clear();
        if (list.empty()) return;
        auto [low, high] = std::minmax_element(list.begin(), list.end(),
                                               [this](const T& a, const T& b) { return a.*key < b.*key; });
        minKey = (*low).*key;
        int64_t span = int64_t{(*high).*key} - minKey + 1;
        // Ids are mostly close together: one slot per id; a scattered table takes a sorted list.
        if (span <= int64_t(list.size()) * 4 + 64) {
            dense.assign(size_t(span), none);
            for (size_t i = list.size(); i-- > 0;)
                dense[size_t(int64_t{list[i].*key} - minKey)] = uint32_t(i);
            return;
        }
        sparse.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) sparse.emplace_back(list[i].*key, uint32_t(i));
        // Stable, so the first row of a repeated key comes first.
        std::stable_sort(sparse.begin(), sparse.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    size_t Lookup(Key value) const {
        if (!dense.empty()) {
            uint64_t slot = uint64_t(int64_t{value} - minKey);
            return slot < dense.size() ? dense[slot] : none;
        }
        auto it = std::lower_bound(sparse.begin(), sparse.end(), value,
                                   [](const auto& entry, Key v) { return entry.first < v; });
        return it != sparse.end() && it->first == value ? it->second : none;
    }

    Key T::*key;
    mutable const T* indexedData = nullptr;
    mutable size_t indexedSize = 0;
    mutable Key minKey = 0;
    mutable std::vector<uint32_t> dense;
    mutable std::vector<std::pair<Key, uint32_t>> sparse;
};
