// Value-to-weight entries kept in a row of slots: a value added after a removal takes the slot freed
// most recently, so the draw walk and the print follow that order.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

template <typename T>
class WeightedSlotRow {
  public:
    int Count() const { return count; }

    void SetWeight(const T& value, float weight) {
        if (auto at = FindSlot(value)) {
            slots[*at]->second = weight;
            return;
        }
        if (!freeSlots.empty()) {
            size_t at = freeSlots.back();
            freeSlots.pop_back();
            slots[at] = std::make_pair(value, weight);
        } else {
            slots.emplace_back(std::make_pair(value, weight));
        }
        ++count;
    }

    void Remove(const T& value) {
        if (auto at = FindSlot(value)) {
            slots[*at].reset();
            freeSlots.push_back(*at);
            --count;
        }
    }

    void Clear() {
        slots.clear();
        freeSlots.clear();
        count = 0;
    }

    // Entries in slot order.
    std::vector<std::pair<T, float>> Entries() const {
        std::vector<std::pair<T, float>> entries;
        entries.reserve(static_cast<size_t>(count));
        for (auto& slot : slots)
            if (slot) entries.push_back(*slot);
        return entries;
    }

    // r in [0, total], walked down entry by entry; the first entry bringing it to 0 or below wins.
    T Draw(bool returnToPool, std::string_view emptyMessage) {
        if (count == 0) {
            engine::Log::Error(emptyMessage);
            return T{};
        }
        std::vector<std::pair<T, float>> entries = Entries();
        double sum = 0.0;
        for (auto& entry : entries) sum += entry.second;
        float total = static_cast<float>(sum);
        float rest = engine::Random::Range(0.0f, total);
        const std::pair<T, float>* chosen = nullptr;
        for (auto& entry : entries) {
            rest -= entry.second;
            if (rest <= 0.0f) {
                chosen = &entry;
                break;
            }
        }
        // Rounding can leave a tiny positive rest when r lands on the total: the last entry that
        // could have been drawn is the one meant, and a default value would not be in the pool at all.
        if (!chosen) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                if (it->second > 0.0f) {
                    chosen = &*it;
                    break;
                }
            }
        }
        if (!chosen) return T{};
        T value = chosen->first;
        if (!returnToPool) Remove(value);
        return value;
    }

    // The shortest text that reads back as the same float ("3", "0.5").
    static std::string WeightText(float weight) {
        char buffer[32];
        auto written = std::to_chars(buffer, buffer + sizeof(buffer), weight);
        return std::string(buffer, written.ptr);
    }

  private:
    std::optional<size_t> FindSlot(const T& value) const {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] && slots[i]->first == value) return i;
        return std::nullopt;
    }

    std::vector<std::optional<std::pair<T, float>>> slots;
    std::vector<size_t> freeSlots;
    int count = 0;
};
