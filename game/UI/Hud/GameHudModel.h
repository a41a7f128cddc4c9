// The HUD's view of the raid flow: the game controller's state, bullet level and bill, throwables,
// auto-aim, pause and loadout actions, the player's records and the rewarded ad.
#pragma once

#include "UI/Hud/HudGameModel.h"
#include "engine/core/Component.h"

// A component of the scene, so the HUD's pointer to it lives as long as the HUD.
class GameHudModel : public engine::ComponentOf<GameHudModel>, public HudGameModel {
  public:
    bool IsInBattleOrTrainingRoom() const override;
    bool IsTrainingRoom() const override;

    int BulletLevel() const override;
    int64_t BulletCost() const override;
    void SetBulletLevel(int bulletLevel) override;
    void PayBulletCost(int64_t coins) override;

    AmmunitionType CurrentAmmunitionType() const override;
    void SetCurrentAmmunitionType(AmmunitionType type) override;
    std::vector<std::pair<AmmunitionType, int>> AmmunitionTypeCounts() const override;

    bool IsWatchedAutoAimAd() const override;
    void SetWatchedAutoAimAd(bool value) override;
    void SetUsingAutoAim(bool value) override;

    bool IsPaused() const override;
    void PauseGame() override;
    void ResumeGame() override;
    void SwitchWeapon() override;
    void SynArmor() override;

    int PlayerLevel() const override;
    int64_t SilverCoin() const override;

    void ShowRewardAd(std::function<void()> onGranted) override;
    void ThrowIndicator(int pointerId, std::function<void(engine::Vector3)> onAimed) override;
};
