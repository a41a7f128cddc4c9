// A busy raid frame for drawing checks: map and wall, 30 barriers and containers, 30 roles in gear
// with their overhead bars, 100 bullets, the aim sector, a throw parabola, the fog and the HUD.
#pragma once

namespace engine {
class Application;
class Scene;
}  // namespace engine

class BusyRaidFrame {
  public:
    // The scene builder for Application::LoadScene.
    static void Build(engine::Scene& scene);
    // Loads the frame and runs it until every role has its bar and nothing moves any more.
    static void Settle(engine::Application& app);
};
