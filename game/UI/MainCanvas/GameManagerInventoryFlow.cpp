/*
 * Adapts the game manager and the root screen to the flow interface that the inventory screens
 * call. The component sits in the scene's service table from Awake to OnDestroy and keeps no game
 * state of its own: calls are forwarded to the instance found at that moment. Without one, the
 * state reads none, quick search reads false and the forwarded actions do nothing.
 */
#include "UI/MainCanvas/GameManagerInventoryFlow.h"

#include "Raid/GameManager.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "engine/core/Scene.h"

void GameManagerInventoryFlow::Awake() {
    // Registered under the interface type, since that is the key InventoryGameFlow::Find asks for.
    gameObject()->scene()->GameServices().Put<InventoryGameFlow>(this, this);
}

void GameManagerInventoryFlow::OnDestroy() {
    gameObject()->scene()->GameServices().Remove<InventoryGameFlow>(this);
}

InventoryGameState GameManagerInventoryFlow::GameState() const {
    // Both enums carry the same values.
    GameManager* game = GameManager::Instance();
    return game ? game->gameState() : InventoryGameState::none;
}

bool GameManagerInventoryFlow::IsQuickSearch() const {
    GameManager* game = GameManager::Instance();
    return game && game->isQuickSearch();
}

bool GameManagerInventoryFlow::IsLoginPending() const {
    // The local login completes within its click; only the store login (not bound yet) would wait.
    return false;
}

void GameManagerInventoryFlow::OnSuccessLogin() {
    if (GameManager* game = GameManager::Instance()) game->OnSuccessLogin();
}

void GameManagerInventoryFlow::Searching(float deltaTime) {
    if (GameManager* game = GameManager::Instance()) game->Searching(deltaTime);
}

void GameManagerInventoryFlow::StartPlayerRoleControl() {
    if (GameManager* game = GameManager::Instance()) game->StartPlayerRoleControl();
}

void GameManagerInventoryFlow::RefreshMainPlayerRoleUIAppearance(HeroSkeletonUIController* figure) {
    // A static call, so dressing the figure needs no GameManager instance.
    GameManager::RefreshMainPlayerRoleUIAppearance(figure);
}

void GameManagerInventoryFlow::OpenRaidChoice() {
    if (MainCanvas* canvas = MainCanvas::Instance()) canvas->ShowChooseWarPanel();
}

void GameManagerInventoryFlow::EnterSecretService() {
    if (GameManager* game = GameManager::Instance()) game->EnterSecretService();
}
