// Keeps the player inside what the camera can show while the game is in one walkable area (the hub or
// the training room): the camera there slides only between its x limits at a fixed height, so a role
// walking past them would leave the screen.
#pragma once

#include "Services/GameState.h"
#include "engine/core/Component.h"

class ViewWalkLimit : public engine::ComponentOf<ViewWalkLimit> {
  public:
    // The state in which this area is walked; set on the scene.
    GameState gameState = GameState::none;
    // Room kept between the role's position (its feet) and the view's edges: its half width at the
    // sides, its height (head and overhead bar) at the top.
    float sideMargin = 0.6f;
    float bottomMargin = 0.3f;
    float topMargin = 2.4f;

    void LateUpdate() override;
};
