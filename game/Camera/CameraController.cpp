// World camera sizing.
#include "Camera/CameraController.h"

// Keeps 28.8 units of width in view by deriving the half height from the aspect: 2880 by 1440
// gives 7.2, also the answer for a non-positive screen size.
float CameraController::OrthographicSizeFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return mapSpriteWidth / ppu / 4.0f;
    float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return (mapSpriteWidth / ppu) / (2.0f * aspect);
}

void CameraController::AdjustCamera() {
    engine::Camera* camera = sceneCamera.Get();
    if (!camera) return;
    camera->isOrthographic = true;
    camera->orthographicSize = OrthographicSizeFor(camera->ScreenWidth(), camera->ScreenHeight());
}
