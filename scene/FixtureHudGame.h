// The hud-fixture scene's raid flow made of plain values (its tests drive it): pause is
// the time scale, the rewarded ad grants at once and the throw indicator waits for a test to aim it.
#pragma once

#include <string>
#include <vector>

#include "UI/Hud/HudGameModel.h"
#include "engine/core/Time.h"

// Answers the HUD from public fields that a test sets directly, and stores what the HUD sets in
// the same fields. Larger requests are also added by name to actions, in call order, while simple
// setters such as SetUsingAutoAim change nothing but their field. Pause is not kept here: it lives
// in the engine's global time scale, so it outlasts this object until something sets the scale
// again.
class FixtureHudGame : public HudGameModel {
  public:
    bool isInBattleOrTrainingRoom = true;
    bool isTrainingRoom = false;
    int bulletLevel = 1;
    int64_t bulletCost = 0;
    AmmunitionType currentAmmunitionType = AmmunitionType::grenade;
    std::vector<std::pair<AmmunitionType, int>> ammunitionCounts;
    bool isWatchedAutoAimAd = false;
    bool isUsingAutoAim = false;
    int playerLevel = 1;
    int64_t silverCoin = 0;
    int pauseCount = 0;
    int resumeCount = 0;
    std::vector<std::string> actions;
    // The pending throw indicator's pointer and callback.
    int throwPointerId = -1000;
    // Empty until the first ThrowIndicator call, and calling an empty std::function throws. Each
    // new call replaces it.
    std::function<void(engine::Vector3)> onThrowAimed;

    bool IsInBattleOrTrainingRoom() const override { return isInBattleOrTrainingRoom; }
    bool IsTrainingRoom() const override { return isTrainingRoom; }
    int BulletLevel() const override { return bulletLevel; }
    int64_t BulletCost() const override { return bulletCost; }
    void SetBulletLevel(int level) override {
        bulletLevel = level;
        actions.push_back("SetBulletLevel " + std::to_string(level));
    }
    void PayBulletCost(int64_t coins) override {
        // A price above the balance takes nothing, so the coins cannot go negative: 100 coins and
        // a cost of 30 leave 70, a cost of 150 leaves 100. The bill is cleared and the call logged
        // in both cases.
        if (coins <= silverCoin) silverCoin -= coins;
        bulletCost = 0;
        actions.push_back("PayBulletCost " + std::to_string(coins));
    }
    AmmunitionType CurrentAmmunitionType() const override { return currentAmmunitionType; }
    void SetCurrentAmmunitionType(AmmunitionType type) override { currentAmmunitionType = type; }
    std::vector<std::pair<AmmunitionType, int>> AmmunitionTypeCounts() const override {
        return ammunitionCounts;
    }
    bool IsWatchedAutoAimAd() const override { return isWatchedAutoAimAd; }
    void SetWatchedAutoAimAd(bool value) override { isWatchedAutoAimAd = value; }
    void SetUsingAutoAim(bool value) override { isUsingAutoAim = value; }
    bool IsPaused() const override { return engine::Time::timeScale() == 0.0f; }
    void PauseGame() override {
        // Counts calls, not changes of state: two pauses in a row give 2, yet one ResumeGame ends
        // them.
        ++pauseCount;
        engine::Time::SetTimeScale(0.0f);
    }
    void ResumeGame() override {
        ++resumeCount;
        // Goes back to normal speed, not to the scale that was set before the pause.
        engine::Time::SetTimeScale(1.0f);
    }
    void SwitchWeapon() override { actions.push_back("SwitchWeapon"); }
    void SynArmor() override { actions.push_back("SynArmor"); }
    int PlayerLevel() const override { return playerLevel; }
    int64_t SilverCoin() const override { return silverCoin; }
    void ShowRewardAd(std::function<void()> onGranted) override {
        actions.push_back("ShowRewardAd");
        // Runs before ShowRewardAd returns and after the log entry, so whatever the reward logs
        // comes later in actions.
        if (onGranted) onGranted();
    }
    void ThrowIndicator(int pointerId, std::function<void(engine::Vector3)> onAimed) override {
        throwPointerId = pointerId;
        onThrowAimed = std::move(onAimed);
        actions.push_back("ThrowIndicator");
    }
};
