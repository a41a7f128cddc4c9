// Development aid: logs the pointer's screen position and the world point under it every frame.
#include "Tools/PositionHelper/PositionHelper.h"

#include <string>

#include "Tools/Util/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void PositionHelper::Update() {
    engine::Camera* camera = engine::Camera::Main(gameObject()->scene());
    if (!camera) return;
    engine::Vector2 pointer = engine::Input::mousePosition();
    engine::Vector3 screen{pointer.x, pointer.y, 0.0f};
    engine::Vector3 world = camera->ScreenToWorldPoint(screen);
    engine::Log::Info("鼠标屏幕位置: " + NumberFormat::VectorText(screen) +
                      ", 世界位置: " + NumberFormat::VectorText(world));
}
