// The player's basic record: coins, the level curve and the capacities derived from the level.
#include "Save/BasicInformation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "Services/AudioManager.h"
#include "engine/core/Log.h"

// Must stay ascending: GetSafeBoxCapacity stops at the first level not yet reached.
const std::vector<int> BasicInformation::safeBoxCapacityUnlockLevelList = {7,  13, 19, 25, 31,
                                                                           37, 43, 49, 55, 61};

namespace {
constexpr int kMaxExtensionCount = 1000;
constexpr int kMaxSafeBoxCapacity = 12;
}  // namespace

void BasicInformation::AddSilverCoin(int addSilverCoin) {
    if (addSilverCoin < 0) {
        engine::Log::Error("[BasicInformation] AddSilverCoin refused a negative amount " +
                           std::to_string(addSilverCoin));
        return;
    }
    // Comparing against the room left below INT64_MAX avoids overflowing the sum itself.
    silverCoin = silverCoin > INT64_MAX - addSilverCoin ? INT64_MAX : silverCoin + addSilverCoin;
}

bool BasicInformation::ConsumeSilverCoin(int consumeSilverCoin) {
    if (consumeSilverCoin < 0) {
        engine::Log::Error("[BasicInformation] ConsumeSilverCoin refused a negative price " +
                           std::to_string(consumeSilverCoin));
        return false;
    }
    if (silverCoin < consumeSilverCoin) return false;
    silverCoin -= consumeSilverCoin;
    try {
        if (auto* audio = AudioManager::Instance()) audio->PlayBuySound();
    } catch (const std::exception& e) {
        // The coins stay spent: the sound is only a courtesy.
        engine::Log::Error(std::string("[BasicInformation] ConsumeSilverCoin ") + e.what());
    }
    return true;
}

// Experience needed to leave the given level, in steps of 100. Level 1 gives 10.024, cut to 10, so
// 1000; level 2 gives 22.144, so 2200.
int BasicInformation::PlayerLevelUpNeedExp(int level) {
    // Kept in this exact order of double operations: the rounding at high levels depends on it.
    double l = static_cast<double>(level);
    double t = (l * 0.012) * l;
    double v = ((t + t * l) + 12.0 * l) + (-2.0);
    double need = std::trunc(v) * 100.0;
    // Clamped while still a double, since converting an out-of-range double to int is undefined.
    return static_cast<int>(std::clamp(need, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// One call can gain several levels. From level 1 with 0 experience, adding 3500 pays 1000, then
// 2200, and ends at level 3 with 300 left. The result compares the total before any payment with
// the need of the starting level.
bool BasicInformation::AddPlayerExp(int addExp) {
    int notedNeed = PlayerLevelUpNeedExp(playerLevel);
    long long exp = static_cast<long long>(playerExp) + addExp;
    long long total = exp;
    while (exp >= PlayerLevelUpNeedExp(playerLevel)) {
        exp -= PlayerLevelUpNeedExp(playerLevel);
        ++playerLevel;
    }
    playerExp = static_cast<int>(std::clamp<long long>(exp, INT_MIN, INT_MAX));
    return total >= notedNeed;
}

void BasicInformation::CheckRealExtensionCount() {
    // The level grants one extension per three levels, so level 10 gives 3. A higher stored count
    // is kept, up to the cap.
    realExtensionCount = std::min(kMaxExtensionCount, std::max(realExtensionCount, (playerLevel - 1) / 3));
}

int BasicInformation::GetWarehouseCapacity() {
    CheckRealExtensionCount();
    return 80 + 10 * realExtensionCount;
}

int BasicInformation::GetNextUnlockWarehouseCapacityLevel() {
    CheckRealExtensionCount();
    if (realExtensionCount == kMaxExtensionCount) return 0;
    // The first level whose grant exceeds the current count: with 3 extensions it is 13, as (13 -
    // 1) / 3 is 4. At the cap, 0 means nothing is left to unlock.
    return 3 * realExtensionCount + 4;
}

int BasicInformation::GetSafeBoxCapacity() const {
    int capacity = initialSafeBoxCapacity;
    for (int unlockLevel : safeBoxCapacityUnlockLevelList) {
        if (playerLevel < unlockLevel) break;
        ++capacity;
    }
    if (residueUseExtendSafeBoxGameCount > 0) capacity += 4;
    // At level 20 three unlocks give 5, or 9 with the trial. At level 61 the unlocks alone reach
    // 12, so the trial adds nothing.
    return std::min(capacity, kMaxSafeBoxCapacity);
}
