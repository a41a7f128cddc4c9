// A map that walks its keys in the order they were first inserted; buff effects read parsed
// parameters by position, so order is part of the result.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename TKey, typename TValue>
class OrderedDictionary {
  public:
    using Entry = std::pair<TKey, TValue>;

    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    bool ContainsKey(const TKey& key) const { return index.find(key) != index.end(); }

    // A repeated key keeps its first place and takes the new value.
    void Set(const TKey& key, TValue value) {
        auto found = index.find(key);
        if (found != index.end()) {
            entries[found->second].second = std::move(value);
            return;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
    }

    const TValue* Find(const TKey& key) const {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    TValue* Find(const TKey& key) {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }

    bool TryGetValue(const TKey& key, TValue& value) const {
        const TValue* found = Find(key);
        if (!found) return false;
        value = *found;
        return true;
    }

    // The value of a key or the value type's default.
    TValue GetValueOrDefault(const TKey& key) const {
        const TValue* found = Find(key);
        return found ? *found : TValue{};
    }

    const TValue& At(const TKey& key) const {
        const TValue* found = Find(key);
        if (!found) throw std::out_of_range("key not in dictionary");
        return *found;
    }

    bool Remove(const TKey& key) {
        auto found = index.find(key);
        if (found == index.end()) return false;
        size_t at = found->second;
        index.erase(found);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : index)
            if (i > at) --i;
        return true;
    }

    void Clear() {
        entries.clear();
        index.clear();
    }

    const Entry& operator[](size_t position) const { return entries[position]; }
    const std::vector<Entry>& Entries() const { return entries; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

  private:
    std::vector<Entry> entries;
    std::map<TKey, size_t> index;
};
