// The game controller of the inventory screens' own sample scene: a settable state, a login
// that completes at once (or waits while isLoginHeld), and an encounter clock that fires after
// encounterAfterSeconds. It is the inventory services' game too, with no raid.
#pragma once

#include <functional>

#include "Inventory/InventoryGameContext.h"
#include "UI/MainCanvas/InventoryGameFlow.h"

class SampleGameFlow : public InventoryGameFlow, public InventoryGameContext {
  public:
    InventoryGameState state = InventoryGameState::login;
    bool isQuickSearch = false;
    bool isLoginHeld = false;
    bool isLoginPending = false;
    int loginCount = 0;
    float searchedSeconds = 0.0f;
    // Below 0: no encounter.
    float encounterAfterSeconds = -1.0f;
    std::function<void()> onEncounter;
    std::function<void()> onLogin;
    int raidChoiceCount = 0;
    int secretServiceCount = 0;

    InventoryGameState GameState() const override { return state; }
    bool IsQuickSearch() const override { return isQuickSearch; }
    bool IsLoginPending() const override { return isLoginPending; }
    void OnSuccessLogin() override;
    void FinishLogin();
    void Searching(float deltaTime) override;
    void StartPlayerRoleControl() override {}
    void RefreshMainPlayerRoleUIAppearance(HeroSkeletonUIController* figure) override;
    void OpenRaidChoice() override { ++raidChoiceCount; }
    void EnterSecretService() override { ++secretServiceCount; }
};
