// The game clocks: scaled and unscaled frame time, the time scale and the fixed physics step.
#pragma once

#include <cstdint>

namespace engine {

namespace detail {
// Clock state of the one running Application; double sums keep long runs exact enough.
struct TimeClock {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    bool isInFixedStep = false;
};
}  // namespace detail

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
    // Inline: every routine wait reads it.
    static int64_t frameCount() { return clock.frameCount; }
    static bool IsInFixedStep();

    // Driven by the Application.
    static void Reset();
    static void BeginFrame(double unscaledSeconds);
    static void SetInFixedStep(bool isInStep);

  private:
    static inline detail::TimeClock clock;
};

}  // namespace engine
