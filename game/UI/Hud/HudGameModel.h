// What the interface reads from and asks of the raid flow (GameManager), the player's records and the
// services it calls beside them (rewarded ad, throw indicator). GameHudModel answers it in the game;
// the hud-fixture scene has its own.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "DataConfig/PropConfig.h"
#include "engine/core/MathTypes.h"

class HudGameModel {
  public:
    virtual ~HudGameModel() = default;

    // Game states battle and trainingRoom.
    virtual bool IsInBattleOrTrainingRoom() const = 0;
    virtual bool IsTrainingRoom() const = 0;

    virtual int BulletLevel() const = 0;
    virtual int64_t BulletCost() const = 0;
    virtual void SetBulletLevel(int bulletLevel) = 0;
    // Pays the raid's bill: coins spent (nothing when short), bill and its records cleared.
    virtual void PayBulletCost(int64_t coins) = 0;

    virtual AmmunitionType CurrentAmmunitionType() const = 0;
    virtual void SetCurrentAmmunitionType(AmmunitionType type) = 0;
    // A fresh map of the carried throwables by kind, in map order.
    virtual std::vector<std::pair<AmmunitionType, int>> AmmunitionTypeCounts() const = 0;

    virtual bool IsWatchedAutoAimAd() const = 0;
    virtual void SetWatchedAutoAimAd(bool value) = 0;
    virtual void SetUsingAutoAim(bool value) = 0;

    virtual bool IsPaused() const = 0;
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;
    virtual void SwitchWeapon() = 0;
    virtual void SynArmor() = 0;

    // BasicInformation
    virtual int PlayerLevel() const = 0;
    virtual int64_t SilverCoin() const = 0;

    // AdManager.ShowRewardAd: the grant runs when the ad was watched.
    virtual void ShowRewardAd(std::function<void()> onGranted) = 0;
    // BattleManager.ThrowIndicator: follows the pointer and calls back with the aimed world point.
    virtual void ThrowIndicator(int pointerId, std::function<void(engine::Vector3)> onAimed) = 0;
};
