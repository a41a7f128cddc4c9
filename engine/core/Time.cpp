// Clock state of the one running Application; double sums keep long runs exact enough.
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Clock {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    bool isInFixedStep = false;
};

Clock& State() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() {
    auto& c = State();
    return c.isInFixedStep ? fixedDeltaTime() : static_cast<float>(c.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(State().unscaledDeltaTime);
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = scale > 0.0f ? scale : 0.0f;
}
float Time::time() {
    return static_cast<float>(State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::timeAsDouble() {
    return State().time;
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
int64_t Time::frameCount() {
    return State().frameCount;
}
bool Time::IsInFixedStep() {
    return State().isInFixedStep;
}

void Time::Reset() {
    State() = Clock{};
}

void Time::BeginFrame(double unscaledSeconds) {
    auto& c = State();
    c.unscaledDeltaTime = unscaledSeconds;
    c.deltaTime = unscaledSeconds * c.timeScale;
    c.unscaledTime += unscaledSeconds;
    c.time += c.deltaTime;
    ++c.frameCount;
}

void Time::SetInFixedStep(bool isInStep) {
    State().isInFixedStep = isInStep;
}

}  // namespace engine
