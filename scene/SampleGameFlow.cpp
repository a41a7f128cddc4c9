/*
 * Stands in for the game by counting calls and firing callbacks: OnSuccessLogin marks a login
 * pending, and FinishLogin, called at once or later, completes it.
 */
#include "scene/SampleGameFlow.h"

#include "Raid/GameManager.h"

void SampleGameFlow::OnSuccessLogin() {
    if (isLoginPending) return;
    ++loginCount;
    isLoginPending = true;
    if (!isLoginHeld) FinishLogin();
}

void SampleGameFlow::FinishLogin() {
    if (!isLoginPending) return;
    isLoginPending = false;
    state = InventoryGameState::mainMenu;
    if (onLogin) onLogin();
}

void SampleGameFlow::Searching(float deltaTime) {
    searchedSeconds += deltaTime;
    if (encounterAfterSeconds >= 0.0f && searchedSeconds >= encounterAfterSeconds) {
        // Disarmed before the callback, so the encounter fires once and the callback may set a new
        // time.
        encounterAfterSeconds = -1.0f;
        if (onEncounter) onEncounter();
    }
}

void SampleGameFlow::RefreshMainPlayerRoleUIAppearance(HeroSkeletonUIController* figure) {
    // The figure's dressing reads only the live inventory.
    GameManager::RefreshMainPlayerRoleUIAppearance(figure);
}
