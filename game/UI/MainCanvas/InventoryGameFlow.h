// The game controller's operations that the inventory screens call: the state, logging in, the search
// clock and the screen changes. The scene puts one into its service table; without it the state reads
// as none.
#pragma once

#include "Inventory/InventoryGameState.h"

class HeroSkeletonUIController;

class InventoryGameFlow {
  public:
    virtual ~InventoryGameFlow() = default;

    virtual InventoryGameState GameState() const = 0;
    virtual bool IsQuickSearch() const = 0;
    // A login under way (the local or the store one); the login buttons wait for it.
    virtual bool IsLoginPending() const = 0;
    virtual void OnSuccessLogin() = 0;
    // One frame of search time for the encounter clock.
    virtual void Searching(float deltaTime) = 0;
    virtual void StartPlayerRoleControl() = 0;
    // Dresses a menu hero figure in the live gear.
    virtual void RefreshMainPlayerRoleUIAppearance(HeroSkeletonUIController* figure) = 0;
    virtual void OpenRaidChoice() = 0;
    virtual void EnterSecretService() = 0;

    // The flow in the current scene's table, or nullptr.
    static InventoryGameFlow* Find();
    // Its state, or none.
    static InventoryGameState State();
};
