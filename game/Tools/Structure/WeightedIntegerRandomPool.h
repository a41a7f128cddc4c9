// Weighted lottery of integers: each draw picks a value with a chance proportional to its weight.
#pragma once

#include <utility>
#include <vector>

#include "Tools/Structure/WeightedSlotRow.h"

class WeightedIntegerRandomPool {
  public:
    void SetIntegerWeight(int value, float weight) { integerWeights.SetWeight(value, weight); }
    int Count() const { return integerWeights.Count(); }
    // Gives 0 with an error log on an empty pool.
    int GetRandomInteger(bool returnToPool);
    void RemoveValue(int value) { integerWeights.Remove(value); }
    void PrintIntegerWeights() const;
    void Clear() { integerWeights.Clear(); }
    std::vector<std::pair<int, float>> Entries() const { return integerWeights.Entries(); }

  private:
    WeightedSlotRow<int> integerWeights;
};
