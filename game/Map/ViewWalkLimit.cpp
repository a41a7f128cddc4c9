/*
 * Moves the player back into a rectangle worked out anew each frame from the follow camera's x
 * limits and the main camera's present height. It acts only while the raid is in gameState, and
 * writes the position only when clamping changed it.
 */
#include "Map/ViewWalkLimit.h"

#include <algorithm>

#include "Camera/FollowingCamera.h"
#include "Map/MapRaidContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void ViewWalkLimit::LateUpdate() {
    MapRaidContext* raid = MapRaidContext::Find();
    if (!raid || raid->State() != gameState) return;
    engine::GameObject* player = raid->MainPlayerRole();
    FollowingCamera* follow = raid->FollowCamera();
    engine::Camera* camera = engine::Camera::Main();
    if (!player || !follow || !camera) return;
    // The view's half height follows the screen shape; its width is the same on every screen.
    float halfHeight = camera->orthographicSize;
    float halfWidth = halfHeight * camera->aspect();
    float viewY = camera->transform()->position().y;
    // At the limit minPosx the view reaches half its width further left: -5 with a half width of 9
    // and the 0.6 margin gives -13.4.
    float minX = follow->minPosx - halfWidth + sideMargin;
    float maxX = follow->maxPosx + halfWidth - sideMargin;
    float minY = viewY - halfHeight + bottomMargin;
    float maxY = viewY + halfHeight - topMargin;
    engine::Vector3 at = player->transform()->position();
    // std::clamp needs low <= high; a view lower than both margins together would break that, so
    // maxY is raised to minY.
    engine::Vector3 kept{std::clamp(at.x, minX, maxX), std::clamp(at.y, minY, std::max(minY, maxY)), at.z};
    if (kept.x != at.x || kept.y != at.y) player->transform()->SetPosition(kept);
}
