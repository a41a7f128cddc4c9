// The raid's booking at its end, and taking it back for a revive.
#include "Raid/RaidSettlement.h"

#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Raid/TaskManager.h"
#include "Save/LocalStorage.h"

// Must run before GameSettlement, which hands this list to the tasks. Marking comes last, since
// the list and the price both cover only items not yet marked.
void RaidSettlement::ValueBringOutItems() {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return;
    bringOutItemIdList_ = storage->GetNotBringOutItemIdList();
    game->warInfo_->AddBringOutItemExperience(storage->GetNotBringOutItemTotalPrice());
    storage->SetAllItemBringOut();
}

void RaidSettlement::GameSettlement() {
    auto* local = LocalStorage::Instance();
    std::optional<WarInfo>& warInfo = game->warInfo_;
    if (!local || !warInfo) return;
    if (auto* tasks = TaskManager::Instance())
        for (int itemId : bringOutItemIdList_) tasks->OnBringOutItem(itemId);
    BasicInformation& basic = local->basicInformation;
    RankedTierData& ranked = local->rankedTierData;
    // The old records are kept before anything is booked, because the revive restores them and the
    // ranking score below is worked out from the old tier and level.
    lastPlayerLevel_ = basic.playerLevel;
    lastPlayerExperience_ = basic.playerExp;
    lastResidueUseExtendSafeBoxGameCount_ = basic.residueUseExtendSafeBoxGameCount;
    lastTier_ = ranked.tier;
    lastTierLevel_ = ranked.level;
    lastTierScore_ = ranked.score;
    local->AddPlayerExp(warInfo->TotalExperience());
    if (game->isRanked())
        if (auto score = warInfo->GetSettlementRankingScore(game->warType(), lastTier_, lastTierLevel_))
            ranked.AddScore(*score);
    // Counts down to 0 and stops there: 3 becomes 2, 0 stays 0.
    if (basic.residueUseExtendSafeBoxGameCount > 0) --basic.residueUseExtendSafeBoxGameCount;
}

void RaidSettlement::UseDoubleExperience() {
    isUseDoubleExperience_ = true;
    if (auto* local = LocalStorage::Instance())
        local->AddPlayerExp(game->warInfo() ? game->warInfo()->TotalExperience() : 0);
}

// Writes absolute values back instead of subtracting, so experience booked a second time is undone
// too.
void RaidSettlement::RestoreBookedRecords() {
    auto* local = LocalStorage::Instance();
    if (!local) return;
    BasicInformation& basic = local->basicInformation;
    basic.residueUseExtendSafeBoxGameCount = lastResidueUseExtendSafeBoxGameCount_;
    basic.playerLevel = lastPlayerLevel_;
    // The refresh runs after the safe-box count and the level are back, so it works from the
    // restored values.
    local->RefreshAllItemGridEntity();
    basic.playerExp = lastPlayerExperience_;
    local->rankedTierData.tier = lastTier_;
    local->rankedTierData.level = lastTierLevel_;
    local->rankedTierData.score = lastTierScore_;
}
