// Camera conversions.
#include "engine/render/Camera.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

// Converts between world units and screen pixels, and picks the scene's main camera from the
// WorldRenderer list that OnEnable and OnDisable keep up to date. Both axes share the one scale
// from PixelsPerUnit, which depends on the screen height alone, so a wider screen shows more world
// instead of stretching it.
Camera* Camera::Main(Scene* scene) {
    if (!scene) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : scene->Service<WorldRenderer>().Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
    gameObject()->scene()->Service<WorldRenderer>().AddCamera(*this);
}

void Camera::OnDisable() {
    gameObject()->scene()->Service<WorldRenderer>().RemoveCamera(*this);
}

int Camera::ScreenWidth() const {
    Application* app = Application::Current();
    return app && app->ScreenWidth() > 0 ? app->ScreenWidth() : screenWidth;
}

int Camera::ScreenHeight() const {
    Application* app = Application::Current();
    return app && app->ScreenHeight() > 0 ? app->ScreenHeight() : screenHeight;
}

void Camera::SetScreenSize(int width, int height) {
    // A zero or negative value keeps the previous size, so the fallback stays positive and
    // aspect() never divides by zero.
    screenWidth = width > 0 ? width : screenWidth;
    screenHeight = height > 0 ? height : screenHeight;
}

float Camera::PixelsPerUnit() const {
    // The floor keeps the division finite for a zero or negative size. With size 7.2 and height
    // 1440, the result is 1440 / 14.4 = 100.
    float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return float(ScreenHeight()) / (2.0f * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = transform() ? transform()->position() : Vector3{};
    float ppu = PixelsPerUnit();
    // World y grows upwards and screen y downwards, hence the subtraction. At 100 pixels per unit
    // on 2880x1440, a point 1 right of and 2 above the camera lands at (1540, 520).
    return {(world.x - c.x) * ppu + ScreenWidth() * 0.5f, ScreenHeight() * 0.5f - (world.y - c.y) * ppu,
            world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = transform() ? transform()->position() : Vector3{};
    float ppu = PixelsPerUnit();
    return {(screen.x - ScreenWidth() * 0.5f) / ppu + c.x, (ScreenHeight() * 0.5f - screen.y) / ppu + c.y,
            0.0f};
}

Vector2 Camera::ScreenVectorFromWorld(Vector2 d) const {
    float ppu = PixelsPerUnit();
    return {d.x * ppu, -d.y * ppu};
}

}  // namespace engine
