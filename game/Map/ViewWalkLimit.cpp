#include "Map/ViewWalkLimit.h"

#include <algorithm>

#include "Camera/FollowingCamera.h"
#include "Raid/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void ViewWalkLimit::LateUpdate() {
    GameManager* game = GameManager::Instance();
    if (!game || game->gameState != gameState) return;
    engine::GameObject* player = game->mainPlayerRole.Get();
    FollowingCamera* follow = game->followingCamera.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!player || !follow || !camera) return;
    // The view's half height follows the screen shape; its width is the same on every screen.
    float halfHeight = camera->orthographicSize;
    float halfWidth = halfHeight * camera->aspect();
    float viewY = camera->transform()->position().y;
    float minX = follow->minPosx - halfWidth + sideMargin;
    float maxX = follow->maxPosx + halfWidth - sideMargin;
    float minY = viewY - halfHeight + bottomMargin;
    float maxY = viewY + halfHeight - topMargin;
    engine::Vector3 at = player->transform()->position();
    engine::Vector3 kept{std::clamp(at.x, minX, maxX), std::clamp(at.y, minY, std::max(minY, maxY)), at.z};
    if (kept.x != at.x || kept.y != at.y) player->transform()->SetPosition(kept);
}
