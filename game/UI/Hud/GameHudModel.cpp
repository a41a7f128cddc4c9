// Every answer is read from the scene's game controller and records at the moment it is asked.
#include "UI/Hud/GameHudModel.h"

#include <limits>
#include <utility>

#include "Battle/BattleManager.h"
#include "Inventory/GameDataStorage.h"
#include "Online/AdManager.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// Gives the HUD one narrow set of questions and commands in place of the managers and records
// behind them. Game looks the controller up per call and may return null; getters then answer with
// a plain default such as bullet level 1 or no cost, and setters do nothing. The methods here
// store nothing themselves. The last two differ when their manager is absent: an ad request is
// granted at once, while a throw is dropped with a warning.
GameManager* Game() {
    return GameManager::Instance();
}

}  // namespace

// IsTrainingRoom is the narrower test: whenever it holds, this one does too.
bool GameHudModel::IsInBattleOrTrainingRoom() const {
    GameManager* game = Game();
    return game && (game->gameState == GameState::battle || game->gameState == GameState::trainingRoom);
}

bool GameHudModel::IsTrainingRoom() const {
    GameManager* game = Game();
    return game && game->gameState == GameState::trainingRoom;
}

int GameHudModel::BulletLevel() const {
    GameManager* game = Game();
    return game ? game->bulletLevel : 1;
}

int64_t GameHudModel::BulletCost() const {
    GameManager* game = Game();
    return game ? game->bulletCost : 0;
}

void GameHudModel::SetBulletLevel(int bulletLevel) {
    if (GameManager* game = Game()) game->SetBulletLevel(bulletLevel);
}

// The amount is taken as given and not compared with bulletCost, so the caller has to pass the
// whole bill; it reads zero afterwards.
void GameHudModel::PayBulletCost(int64_t coins) {
    GameManager* game = Game();
    if (!game) return;
    if (auto* local = LocalStorage::Instance())
        if (coins >= 0 && coins <= std::numeric_limits<int>::max())
            local->basicInformation.ConsumeSilverCoin(static_cast<int>(coins));
    // Bill and usage record are reset together, so neither still describes bullets that were
    // settled.
    game->bulletCost = 0;
    game->usedBulletRecordDict = UsedBulletRecordDict();
}

AmmunitionType GameHudModel::CurrentAmmunitionType() const {
    GameManager* game = Game();
    return game ? game->currentAmmunitionType : AmmunitionType::none;
}

void GameHudModel::SetCurrentAmmunitionType(AmmunitionType type) {
    if (GameManager* game = Game()) game->currentAmmunitionType = type;
}

std::vector<std::pair<AmmunitionType, int>> GameHudModel::AmmunitionTypeCounts() const {
    auto* storage = GameDataStorage::Instance();
    return storage ? storage->GetAmmunitionTypeCountDict() : std::vector<std::pair<AmmunitionType, int>>{};
}

bool GameHudModel::IsWatchedAutoAimAd() const {
    GameManager* game = Game();
    return game && game->isWatchedAutoAimAd;
}

void GameHudModel::SetWatchedAutoAimAd(bool value) {
    if (GameManager* game = Game()) game->isWatchedAutoAimAd = value;
}

void GameHudModel::SetUsingAutoAim(bool value) {
    if (GameManager* game = Game()) game->isUsingAutoAim = value;
}

// Read from the time scale rather than a flag, so anything that sets it to zero counts as a pause,
// while slow motion such as 0.1 does not.
bool GameHudModel::IsPaused() const {
    return engine::Time::timeScale() == 0.0f;
}

void GameHudModel::PauseGame() {
    if (GameManager* game = Game()) game->PauseGame();
}

void GameHudModel::ResumeGame() {
    if (GameManager* game = Game()) game->ResumeGame();
}

void GameHudModel::SwitchWeapon() {
    if (GameManager* game = Game()) game->SwitchWeapon();
}

void GameHudModel::SynArmor() {
    if (GameManager* game = Game()) game->SynArmor();
}

int GameHudModel::PlayerLevel() const {
    auto* local = LocalStorage::Instance();
    return local ? local->basicInformation.playerLevel : 1;
}

// As wide as BulletCost, so the two can be subtracted without overflowing an int.
int64_t GameHudModel::SilverCoin() const {
    auto* local = LocalStorage::Instance();
    return local ? local->basicInformation.silverCoin : 0;
}

// Without an ad manager the callback runs before this method returns, so callers must be ready for
// the grant to arrive during the call.
void GameHudModel::ShowRewardAd(std::function<void()> onGranted) {
    if (auto* ads = AdManager::Instance())
        ads->ShowRewardAd(onGranted);
    else if (onGranted)
        onGranted();
}

// Without a battle manager onAimed is never called, so a caller must not depend on it to finish
// its own state.
void GameHudModel::ThrowIndicator(int pointerId, std::function<void(engine::Vector3)> onAimed) {
    if (auto* battle = BattleManager::Instance())
        battle->ThrowIndicator(pointerId, std::move(onAimed));
    else
        engine::Log::Warning("没有战斗管理器,投掷取消");
}
