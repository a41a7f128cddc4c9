// dump-state's `game` section.
#include "Raid/GameStateDump.h"

#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "engine/core/Time.h"

namespace {

// The fields are copied as stored, while the two totals are asked of WarInfo at the moment of the
// dump.
nlohmann::json WarInfoJson(const WarInfo& warInfo) {
    return {{"killCount", warInfo.killCount},
            {"killExperience", warInfo.killExperience},
            {"evacuateExperience", warInfo.evacuateExperience},
            {"resuceCount", warInfo.resuceCount},
            {"resuceExperience", warInfo.resuceExperience},
            {"bringOutItemPrice", warInfo.bringOutItemPrice},
            {"bringOutItemExperience", warInfo.bringOutItemExperience},
            {"killRankingScore", warInfo.killRankingScore},
            {"evacuateRankingScore", warInfo.evacuateRankingScore},
            {"resuceRankingScore", warInfo.resuceRankingScore},
            {"bringOutItemRankingScore", warInfo.bringOutItemRankingScore},
            {"totalExperience", warInfo.TotalExperience()},
            {"totalRankingScore", warInfo.TotalRankingScore()}};
}

}  // namespace

nlohmann::json GameStateDump::Dump(const GameManager& game) {
    // Made an array explicitly: a default json value is null, so a raid without shots would
    // otherwise dump null instead of an empty list.
    nlohmann::json usedBullets = nlohmann::json::array();
    for (const auto& record : game.usedBulletRecordDict().usedBulletRecordList)
        usedBullets.push_back(
            {{"weaponId", record.weaponId}, {"bulletLevel", record.bulletLevel}, {"count", record.count}});
    // The map manager may be absent; level and map id then read 0.
    const MapManager* map = MapManager::Instance();
    // The json library reads a braced list as an object when each element is a pair that begins
    // with a string. One entry of another shape would turn the whole section into an array. No
    // teammate on offer dumps as id 0, and a raid without a record dumps warInfo as null, so both
    // keys are there in either case.
    return {{"state", EnumExtensions::GetName(game.gameState())},
            {"isStartupFinished", game.IsStartupFinished()},
            {"warType", EnumExtensions::GetName(game.warType())},
            {"isSolo", game.isSolo()},
            {"isRanked", game.isRanked()},
            {"isQuickSearch", game.isQuickSearch()},
            {"levelIndex", map ? map->levelIndex : 0},
            {"mapId", map ? map->currentMapId : 0},
            {"timers",
             {{"timeScale", engine::Time::timeScale()},
              {"isRelifing", game.revive.isRelifing},
              {"relievePainCount", game.relievePainCount()}}},
            {"residueRelifeCount", game.revive.residueRelifeCount},
            {"bulletLevel", game.bulletLevel()},
            {"bulletPrice", game.bulletPrice()},
            {"bulletCost", game.bulletCost()},
            {"usedBullets", usedBullets},
            {"isSucceedEvacuate", game.isSucceedEvacuate()},
            {"isUseSabre", game.loadout.isUseSabre},
            {"matchTeammateId", game.matchTeammateConfig() ? game.matchTeammateConfig()->enemyId : 0},
            {"bringOutItemIdList", game.settlement.bringOutItemIdList()},
            {"warInfo", game.warInfo() ? WarInfoJson(*game.warInfo()) : nlohmann::json()}};
}

void GameStateDump::WriteState(nlohmann::json& state) const {
    // Without a controller the key is left out altogether, so a reader must allow for the section
    // being absent.
    if (auto* game = GameManager::Instance()) state[sectionName] = Dump(*game);
}
