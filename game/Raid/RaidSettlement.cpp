// The raid's booking at its end, and taking it back for a revive.
#include "Raid/RaidSettlement.h"

#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Raid/TaskManager.h"
#include "Save/LocalStorage.h"

void RaidSettlement::ValueBringOutItems() {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return;
    bringOutItemIdList = storage->GetNotBringOutItemIdList();
    game->warInfo_->AddBringOutItemExperience(storage->GetNotBringOutItemTotalPrice());
    storage->SetAllItemBringOut();
}

void RaidSettlement::GameSettlement() {
    auto* local = LocalStorage::Instance();
    std::optional<WarInfo>& warInfo = game->warInfo_;
    if (!local || !warInfo) return;
    if (auto* tasks = TaskManager::Instance())
        for (int itemId : bringOutItemIdList) tasks->OnBringOutItem(itemId);
    BasicInformation& basic = local->basicInformation;
    RankedTierData& ranked = local->rankedTierData;
    lastPlayerLevel = basic.playerLevel;
    lastPlayerExperience = basic.playerExp;
    lastResidueUseExtendSafeBoxGameCount = basic.residueUseExtendSafeBoxGameCount;
    lastTier = ranked.tier;
    lastTierLevel = ranked.level;
    lastTierScore = ranked.score;
    local->AddPlayerExp(warInfo->TotalExperience());
    if (game->isRanked())
        if (auto score = warInfo->GetSettlementRankingScore(game->warType(), lastTier, lastTierLevel))
            ranked.AddScore(*score);
    if (basic.residueUseExtendSafeBoxGameCount > 0) --basic.residueUseExtendSafeBoxGameCount;
}

void RaidSettlement::UseDoubleExperience() {
    isUseDoubleExperience = true;
    if (auto* local = LocalStorage::Instance())
        local->AddPlayerExp(game->warInfo() ? game->warInfo()->TotalExperience() : 0);
}

void RaidSettlement::RestoreBookedRecords() {
    auto* local = LocalStorage::Instance();
    if (!local) return;
    BasicInformation& basic = local->basicInformation;
    basic.residueUseExtendSafeBoxGameCount = lastResidueUseExtendSafeBoxGameCount;
    basic.playerLevel = lastPlayerLevel;
    local->RefreshAllItemGridEntity();
    basic.playerExp = lastPlayerExperience;
    local->rankedTierData.tier = lastTier;
    local->rankedTierData.level = lastTierLevel;
    local->rankedTierData.score = lastTierScore;
}
