// The ad SDK, the phone-side bridge and their scene objects.
#pragma once

namespace engine {
class RectTransform;
class Scene;
}  // namespace engine

namespace platformArea {

// The SDK and the bridge are made once and kept beside the scene; the objects are the scene's. The
// canvas root is where later views of this area go.
void BuildPlatformArea(engine::Scene& scene, engine::RectTransform* canvasRoot);

}  // namespace platformArea
