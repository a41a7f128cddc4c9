/*
 * Plays the game flow by itself: a login finishes at once, or waits for FinishLogin while held,
 * and search time adds up until the encounter fires.
 */
#include "UI/MainCanvas/InventoryGameFlowStandIn.h"

#include "Raid/GameManager.h"

void InventoryGameFlowStandIn::OnSuccessLogin() {
    if (isLoginPending) return;
    ++loginCount;
    isLoginPending = true;
    if (!isLoginHeld) FinishLogin();
}

void InventoryGameFlowStandIn::FinishLogin() {
    if (!isLoginPending) return;
    // Cleared before the callback, so onLogin already sees the login as over.
    isLoginPending = false;
    state = InventoryGameState::mainMenu;
    if (onLogin) onLogin();
}

void InventoryGameFlowStandIn::Searching(float deltaTime) {
    searchedSeconds += deltaTime;
    if (encounterAfterSeconds >= 0.0f && searchedSeconds >= encounterAfterSeconds) {
        // A negative delay means no encounter; setting it first makes the callback fire once and
        // lets it arm another. With a delay of 2, steps of 0.75 fire on the third call, at 2.25.
        encounterAfterSeconds = -1.0f;
        if (onEncounter) onEncounter();
    }
}

void InventoryGameFlowStandIn::RefreshMainPlayerRoleUIAppearance(HeroSkeletonUIController* figure) {
    // The figure's dressing reads only the live inventory.
    GameManager::RefreshMainPlayerRoleUIAppearance(figure);
}
