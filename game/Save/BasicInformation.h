// The player's basic record: name, coins, level and experience, warehouse extensions and
// safe-box trial raids, with the level curve and the capacities derived from them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Tools/Schema/RecordCodec.h"

class BasicInformation {
  public:
    std::string nickName = "未来的枪神";
    int64_t silverCoin = 0;
    int playerLevel = 1;
    int playerExp = 0;  // gathered inside the current level
    int realExtensionCount = 0;
    int residueUseExtendSafeBoxGameCount = 0;  // raids left with the extended safe box

    static constexpr int initialSafeBoxCapacity = 2;
    static const std::vector<int> safeBoxCapacityUnlockLevelList;

    void SetNickName(const std::string& newNickName) { nickName = newNickName; }
    // Saturates at the largest balance; a negative amount (a table price below 0) is refused.
    void AddSilverCoin(int addSilverCoin);
    // False, and nothing spent, when the balance is below the amount or the amount is negative (a price
    // below 0 must never pay the player); plays the buy sound otherwise.
    bool ConsumeSilverCoin(int consumeSilverCoin);

    static int PlayerLevelUpNeedExp(int level);
    // True when at least one level was gained.
    bool AddPlayerExp(int addExp);

    void CheckRealExtensionCount();
    int GetWarehouseCapacity();
    int GetNextUnlockWarehouseCapacityLevel();
    int GetSafeBoxCapacity() const;
};

template <>
struct RecordSchema<BasicInformation> {
    static constexpr auto fields = std::tuple{
        RecordField("nickName", &BasicInformation::nickName),
        RecordField("silverCoin", &BasicInformation::silverCoin, ValueRule::Between(0, INT64_MAX)),
        RecordField("playerLevel", &BasicInformation::playerLevel, ValueRule::AtLeast(1)),
        RecordField("playerExp", &BasicInformation::playerExp, ValueRule::AtLeast(0)),
        RecordField("realExtensionCount", &BasicInformation::realExtensionCount, ValueRule::AtLeast(0)),
        RecordField("residueUseExtendSafeBoxGameCount", &BasicInformation::residueUseExtendSafeBoxGameCount,
                    ValueRule::AtLeast(0)),
    };
};

RAID_RECORD_JSON(BasicInformation)
