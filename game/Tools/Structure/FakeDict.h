// A small dictionary kept as a list of pairs in the order they were added; lookups scan from the front.
#pragma once

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

// Stores pairs in a plain vector and finds keys by comparing them one after another, so TKey needs
// == and a lookup costs time in proportion to the size. Reads, writes and removals go through the
// same index search, and Add and Set append only when it finds nothing, which keeps keys unique.
// The vector is also reachable directly, and pairs pushed there skip that check; the search then
// meets the first duplicate only.
template <typename TKey, typename TValue>
struct KeyAndValue {
    TKey key{};
    TValue value{};
};

template <typename TKey, typename TValue>
class FakeDict {
  public:
    std::vector<KeyAndValue<TKey, TValue>> keyAndValues;

    int Count() const { return static_cast<int>(keyAndValues.size()); }
    bool ContainsKey(const TKey& key) const { return FindIndex(key) >= 0; }

    // A missing key gives TValue's default, which looks the same as a stored default; TryGetValue
    // tells the two apart.
    TValue GetValue(const TKey& key) const {
        int at = FindIndex(key);
        return at >= 0 ? keyAndValues[at].value : TValue{};
    }

    // Overwrites value on a miss too, so a fallback the caller put there beforehand is lost.
    bool TryGetValue(const TKey& key, TValue& value) const {
        int at = FindIndex(key);
        value = at >= 0 ? keyAndValues[at].value : TValue{};
        return at >= 0;
    }

    // Throws on a key already held and leaves the list unchanged; the message needs TKey to be
    // streamable.
    void Add(const TKey& key, const TValue& value) {
        if (ContainsKey(key)) {
            std::ostringstream message;
            message << "Key " << key << " already exists in FakeDict.";
            throw std::invalid_argument(message.str());
        }
        keyAndValues.push_back({key, value});
    }

    // An existing key keeps its position; only its value changes.
    void Set(const TKey& key, const TValue& value) {
        int at = FindIndex(key);
        if (at >= 0)
            keyAndValues[at].value = value;
        else
            keyAndValues.push_back({key, value});
    }

    bool Remove(const TKey& key) {
        int at = FindIndex(key);
        if (at < 0) return false;
        // Erasing shifts later pairs forward, which keeps their order but changes their indexes.
        keyAndValues.erase(keyAndValues.begin() + at);
        return true;
    }

    void Clear() { keyAndValues.clear(); }

    // The list itself: changes through it change the dictionary.
    std::vector<KeyAndValue<TKey, TValue>>& GetAllKeyAndValue() { return keyAndValues; }

  private:
    int FindIndex(const TKey& key) const {
        for (size_t i = 0; i < keyAndValues.size(); ++i)
            if (keyAndValues[i].key == key) return static_cast<int>(i);
        return -1;
    }
};
