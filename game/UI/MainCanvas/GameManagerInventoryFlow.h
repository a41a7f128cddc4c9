// The inventory screens' game flow in the game: the game controller's state, login and search clock,
// and the raid choice on the root screen. In the scene's service table while it lives.
#pragma once

#include "UI/MainCanvas/InventoryGameFlow.h"
#include "engine/core/Component.h"

class GameManagerInventoryFlow : public engine::ComponentOf<GameManagerInventoryFlow>,
                                 public InventoryGameFlow {
  public:
    InventoryGameState GameState() const override;
    bool IsQuickSearch() const override;
    bool IsLoginPending() const override;
    void OnSuccessLogin() override;
    void Searching(float deltaTime) override;
    void StartPlayerRoleControl() override;
    void RefreshMainPlayerRoleUIAppearance(HeroSkeletonUIController* figure) override;
    void OpenRaidChoice() override;
    void EnterSecretService() override;

    void Awake() override;
    void OnDestroy() override;
};
