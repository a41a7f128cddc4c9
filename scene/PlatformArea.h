// The ad SDK, the phone-side bridge and their scene objects; the developer commands when switched on.
#pragma once

namespace engine {
class RectTransform;
class Scene;
}  // namespace engine

namespace platformArea {

// The SDK and the bridge are made once and kept beside the scene; the objects are the scene's. With
// the developer switch on, the developer commands and their view on the root canvas (when given).
void BuildPlatformArea(engine::Scene& scene, engine::RectTransform* canvasRoot);

}  // namespace platformArea
