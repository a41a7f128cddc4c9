// The clocks, advanced once a frame by the Application.
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime() {
    auto& c = clock;
    // The fixed step is returned as it is, without the time scale, while unscaledDeltaTime still
    // gives the whole frame.
    return c.isInFixedStep ? fixedDeltaTime() : static_cast<float>(c.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(clock.unscaledDeltaTime);
}
float Time::timeScale() {
    return clock.timeScale;
}
void Time::SetTimeScale(float scale) {
    // A NaN scale fails the comparison and also becomes 0, so it can't enter the running sum in
    // BeginFrame.
    clock.timeScale = scale > 0.0f ? scale : 0.0f;
}
float Time::time() {
    return static_cast<float>(clock.time);
}
float Time::unscaledTime() {
    return static_cast<float>(clock.unscaledTime);
}
double Time::timeAsDouble() {
    return clock.time;
}
double Time::unscaledTimeAsDouble() {
    return clock.unscaledTime;
}
bool Time::IsInFixedStep() {
    return clock.isInFixedStep;
}

void Time::Reset() {
    clock = detail::TimeClock{};
}

void Time::BeginFrame(double unscaledSeconds) {
    auto& c = clock;
    c.unscaledDeltaTime = unscaledSeconds;
    // The scale is applied once here, so SetTimeScale called later in the frame changes deltaTime
    // from the next frame on. With 0.016 s at scale 0.5, time grows by 0.008 and unscaledTime by
    // 0.016.
    c.deltaTime = unscaledSeconds * c.timeScale;
    c.unscaledTime += unscaledSeconds;
    c.time += c.deltaTime;
    ++c.frameCount;
}

void Time::SetInFixedStep(bool isInStep) {
    clock.isInFixedStep = isInStep;
}

}  // namespace engine
