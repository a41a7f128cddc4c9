// Weighted lottery of integers.
#include "Tools/Structure/WeightedIntegerRandomPool.h"

#include <string>

// Passes draws to the slot row, which drops the drawn value when returnToPool is false, and logs
// the weights in slot order.
int WeightedIntegerRandomPool::GetRandomInteger(bool returnToPool) {
    return integerWeights.Draw(returnToPool, "整数权重池为空，无法获取随机整数");
}

void WeightedIntegerRandomPool::PrintIntegerWeights() const {
    for (auto& [value, weight] : integerWeights.Entries())
        engine::Log::Info(std::to_string(value) + " : " + WeightedSlotRow<int>::WeightText(weight));
}
