// Weighted lottery of values of any comparable type (enum members, positions, ...).
#pragma once

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Tools/Structure/WeightedSlotRow.h"
#include "Tools/Util/EnumExtensions.h"
#include "Tools/Util/NumberFormat.h"
#include "engine/core/MathTypes.h"

// Wraps a row of weighted slots and adds a printable form for its values. Weights are set per
// value, and setting a value again replaces its weight instead of adding an entry. A draw with
// returnToPool false also removes the value, so repeated draws then give distinct values until the
// pool is empty.
template <typename T>
class GenericityRandomPool {
  public:
    void SetGenericityWeight(const T& value, float weight) { genericityWeights.SetWeight(value, weight); }
    int Count() const { return genericityWeights.Count(); }
    // Gives T's default with an error log on an empty pool.
    T GetRandomGenericity(bool returnToPool) {
        return genericityWeights.Draw(returnToPool, "目标类型权重池为空，无法获取随机值");
    }
    void RemoveValue(const T& value) { genericityWeights.Remove(value); }
    void Clear() { genericityWeights.Clear(); }
    std::vector<std::pair<T, float>> Entries() const { return genericityWeights.Entries(); }

    void PrintGenericityWeights() const {
        for (auto& [value, weight] : genericityWeights.Entries())
            engine::Log::Info(ValueText(value) + " " + WeightedSlotRow<T>::WeightText(weight));
    }

    // The branch is picked at compile time, so a type needs only what its own branch uses: an enum
    // its RAID_ENUM_TABLE, a type outside the three special cases an operator<<.
    static std::string ValueText(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return EnumExtensions::GetName(value);
        } else if constexpr (std::is_same_v<T, engine::Vector3>) {
            return NumberFormat::VectorText(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else {
            std::ostringstream text;
            text << value;
            return text.str();
        }
    }

  private:
    WeightedSlotRow<T> genericityWeights;
};
