// The game clocks: scaled and unscaled frame time, the time scale and the fixed physics step.
#pragma once

#include <cstdint>

namespace engine {

class Time {
  public:
    // Scaled seconds of this frame; inside a physics step it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // Negative scales are treated as 0 (paused).
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return 0.02f; }
    // Scaled seconds since start; stands still while the time scale is 0.
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static int64_t frameCount();
    static bool IsInFixedStep();

    // Driven by the Application.
    static void Reset();
    static void BeginFrame(double unscaledSeconds);
    static void SetInFixedStep(bool isInStep);
};

}  // namespace engine
